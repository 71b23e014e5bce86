/*
 * Drives remote config from its settings through fetch, cache and activation, against a local HTTP
 * server or files. FetchAsync never completes inside the call: the result comes back on the main
 * thread in a later frame, so tests step the harness until a FetchProbe is filled. Fetched values
 * stay aside until Activate makes them visible to GetString. Successful fetches leave a copy in
 * the data folder that can answer later calls, even in a later run. The closing tests feed damaged
 * cache copies and settings to the loaders directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "ServicesTestSupport.h"
#include "TestHttpServer.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"
#include "kit/services/RemoteConfigCache.h"
#include "kit/services/ServiceHub.h"
#include "kit/services/TimeText.h"
#include "tests/support/RandomBytes.h"

namespace {
using namespace std::chrono_literals;
using kit::FetchStatus;
using kit_test::HttpReply;
using kit_test::StepUntilReal;
using kit_test::TestHttpServer;

// Only "interstitial" gets a default, so after a failed fetch the tests expect "from defaults" for
// it and an empty string for "rewarded".
kit::RemoteConfigSettings HttpSettings(const TestHttpServer& server, std::chrono::milliseconds timeout = 5s) {
  kit::RemoteConfigSettings s;
  s.url = server.Url("/config.json");
  s.defaults = {{"interstitial", "from defaults"}};
  s.timeout = timeout;
  return s;
}

// One fetch, stepped until its completion ran; records where and how it completed.
struct FetchProbe {
  std::optional<kit::FetchResult> result;
  std::thread::id thread;
  uint64_t frameAtCompletion = 0;

  // The callback captures this, so the probe has to stay alive and in place until the fetch has
  // completed or been cancelled and delivered.
  kit::FetchCallback Callback() {
    return [this](const kit::FetchResult& r) {
      result = r;
      thread = std::this_thread::get_id();
      frameAtCompletion = engine::Time::frameCount();
    };
  }
};

struct FetchCase {
  const char* name;
  HttpReply reply;
  std::chrono::milliseconds timeout;
  FetchStatus status;
  const char* interstitial;  // after Activate
  const char* rewarded;
};

TEST(RemoteConfigTest, FetchOutcomesCompleteOnTheMainThreadInAFrame) {
  // Failures leave the defaults in force, while a successful reply replaces them even with blank
  // text. In the last case the 300 * 1024 = 307200 filler bytes alone exceed the default cap of
  // 262144.
  const FetchCase cases[] = {
      {"success", {200, R"({"interstitial":"IA","rewarded":"A"})"}, 5s, FetchStatus::Success, "IA", "A"},
      {"blank values stay blank",
       {200, R"({"interstitial":"","rewarded":" "})"},
       5s,
       FetchStatus::Success,
       "",
       " "},
      {"numbers kept as text",
       {200, R"({"interstitial":3,"rewarded":true})"},
       5s,
       FetchStatus::Success,
       "3",
       "true"},
      {"not found", {404, "no such file"}, 5s, FetchStatus::Failure, "from defaults", ""},
      {"server error", {500, ""}, 5s, FetchStatus::Failure, "from defaults", ""},
      {"throttled", {429, ""}, 5s, FetchStatus::Throttled, "from defaults", ""},
      {"not an object", {200, R"(["IA"])"}, 5s, FetchStatus::Failure, "from defaults", ""},
      {"not json", {200, "interstitial=IA"}, 5s, FetchStatus::Failure, "from defaults", ""},
      {"time-out", {200, "", true}, 300ms, FetchStatus::Failure, "from defaults", ""},
      {"larger than the cap",
       {200, R"({"k":")" + std::string(300 * 1024, 'x') + R"("})"},
       5s,
       FetchStatus::Failure,
       "from defaults",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Harness, server and hub are new for each case, so no cached copy or active value carries
    // over.
    engine::Harness h;
    TestHttpServer server;
    server.Set("/config.json", c.reply);
    kit::ServiceHubOptions options;
    options.remoteConfig = HttpSettings(server, c.timeout);
    auto& rc = kit::ServiceHub::Install(h.engine(), std::move(options)).remoteConfig();

    FetchProbe probe;
    const uint64_t frameAtCall = engine::Time::frameCount();
    rc.FetchAsync(0s, probe.Callback());
    EXPECT_FALSE(probe.result) << "a completion must never run inside FetchAsync";
    EXPECT_EQ(rc.Info().lastFetchStatus, FetchStatus::Pending);
    ASSERT_TRUE(StepUntilReal(h, [&] { return probe.result.has_value(); }));

    EXPECT_EQ(probe.thread, std::this_thread::get_id());
    // A strictly greater frame count rules out a completion in the same frame as the call.
    EXPECT_GT(probe.frameAtCompletion, frameAtCall);
    // completed tells a finished fetch from a cancelled one. It is true even for failures, whose
    // outcome is in status.
    EXPECT_TRUE(probe.result->completed);
    EXPECT_EQ(probe.result->status, c.status);
    EXPECT_EQ(rc.Info().lastFetchStatus, c.status);
    EXPECT_EQ(rc.Info().fetchTime.has_value(), c.status == FetchStatus::Success);
    EXPECT_EQ(rc.Info().lastError.empty(), c.status == FetchStatus::Success) << rc.Info().lastError;
    // Activate reports whether there were new values to apply, so after a failed or throttled
    // fetch it returns false.
    EXPECT_EQ(rc.Activate(), c.status == FetchStatus::Success);
    EXPECT_EQ(rc.GetString("interstitial"), c.interstitial);
    EXPECT_EQ(rc.GetString("rewarded"), c.rewarded);
    EXPECT_EQ(rc.GetString("no such key"), "");
  }
}

TEST(RemoteConfigTest, FetchedValuesWaitForActivate) {
  engine::Harness h;
  TestHttpServer server;
  server.Set("/config.json", {200, R"({"interstitial":"IA"})"});
  kit::ServiceHubOptions options;
  options.remoteConfig = HttpSettings(server);
  auto& rc = kit::ServiceHub::Install(h.engine(), std::move(options)).remoteConfig();

  FetchProbe probe;
  rc.FetchAsync(0s, probe.Callback());
  ASSERT_TRUE(StepUntilReal(h, [&] { return probe.result.has_value(); }));
  EXPECT_EQ(rc.GetString("interstitial"), "from defaults");
  EXPECT_TRUE(rc.Activate());
  EXPECT_EQ(rc.GetString("interstitial"), "IA");
  EXPECT_FALSE(rc.Activate()) << "nothing new was fetched";

  // A failed fetch leaves the active values alone.
  server.Set("/config.json", {404, ""});
  // A second probe is needed: the first already holds a result, and waiting on it would end before
  // the new fetch had completed.
  FetchProbe failed;
  rc.FetchAsync(0s, failed.Callback());
  ASSERT_TRUE(StepUntilReal(h, [&] { return failed.result.has_value(); }));
  EXPECT_EQ(failed.result->status, FetchStatus::Failure);
  EXPECT_FALSE(rc.Activate());
  EXPECT_EQ(rc.GetString("interstitial"), "IA");
}

TEST(RemoteConfigTest, CacheAgeIsHonouredAcrossRuns) {
  // The server outlives both runs below, so its hit counts add up across them and show exactly
  // which calls went to the network.
  TestHttpServer server;
  server.Set("/config.json", {200, R"({"rewarded":"first"})"});
  // Whole seconds: the cached copy keeps milliseconds.
  auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  // The process id keeps test processes running at the same time apart, and the removal below
  // clears a copy left by an earlier run, which could otherwise answer the first fetch.
  const auto dataFolder = std::filesystem::temp_directory_path() / ("rc-cache-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataFolder);

  // Fetches, steps until completion, activates and returns the active value. Since it activates
  // each time, the result shows which copy or reply answered this call.
  auto fetch = [&](kit::RemoteConfigService& rc, engine::Harness& h, std::chrono::seconds age) {
    FetchProbe probe;
    rc.FetchAsync(age, probe.Callback());
    EXPECT_TRUE(StepUntilReal(h, [&] { return probe.result.has_value(); }));
    EXPECT_EQ(rc.Info().lastFetchStatus, FetchStatus::Success) << rc.Info().lastError;
    rc.Activate();
    return rc.GetString("rewarded");
  };

  {
    engine::HarnessOptions ho;
    // Both runs name the same folder explicitly; this is what lets the second harness find the
    // copy written under the first.
    ho.dataFolder = dataFolder;
    engine::Harness h(ho);
    kit::ServiceHubOptions options;
    options.remoteConfig = HttpSettings(server);
    // The clock reads now by reference, so changing the variable ages the cached copy without real
    // waiting.
    options.clock = [&] { return now; };
    auto& rc = kit::ServiceHub::Install(h.engine(), std::move(options)).remoteConfig();

    EXPECT_EQ(fetch(rc, h, 1h), "first");  // nothing cached yet: fetched
    EXPECT_EQ(server.Hits("/config.json"), 1);
    server.Set("/config.json", {200, R"({"rewarded":"second"})"});

    now += 30min;
    // The copy is 30 minutes old and an hour is allowed, so it answers although the server already
    // offers "second".
    EXPECT_EQ(fetch(rc, h, 1h), "first");
    EXPECT_TRUE(rc.Info().fromCache);
    EXPECT_EQ(server.Hits("/config.json"), 1);

    EXPECT_EQ(fetch(rc, h, 0s), "second") << "a cache age of zero always fetches";
    EXPECT_FALSE(rc.Info().fromCache);
    EXPECT_EQ(server.Hits("/config.json"), 2);
  }
  server.Set("/config.json", {200, R"({"rewarded":"third"})"});
  {
    // A later run reads the copy kept in the data folder.
    engine::HarnessOptions ho;
    ho.dataFolder = dataFolder;
    engine::Harness h(ho);
    kit::ServiceHubOptions options;
    options.remoteConfig = HttpSettings(server);
    options.clock = [&] { return now; };
    auto& rc = kit::ServiceHub::Install(h.engine(), std::move(options)).remoteConfig();

    // "second" was fetched at the current value of now, so the copy is 59 minutes old here, just
    // inside the hour.
    now += 59min;
    EXPECT_EQ(fetch(rc, h, 1h), "second");
    EXPECT_EQ(server.Hits("/config.json"), 2);
    EXPECT_EQ(rc.Info().fetchTime, now - 59min) << "a cached answer keeps the time it was fetched";

    // 59 + 2 = 61 minutes, so the copy is now too old.
    now += 2min;
    EXPECT_EQ(fetch(rc, h, 1h), "third") << "the copy is older than the cache age";
    EXPECT_EQ(server.Hits("/config.json"), 3);

    server.Set("/config.json", {200, R"({"rewarded":"fourth"})"});
    // "third" was fetched at the previous value of now, which makes its age exactly one hour. The
    // comparison is strict: only a copy younger than the limit answers.
    now += 1h;
    EXPECT_EQ(fetch(rc, h, 1h), "fourth") << "a copy exactly as old as the cache age is stale";
    EXPECT_EQ(server.Hits("/config.json"), 4);

    now -= 3h;  // the clock was set back: the copy now looks as if fetched in the future
    // The copy's age is now minus three hours, which a plain "less than 24h" test would accept.
    // The server still replies "fourth", so the value proves nothing; fromCache and the hit count
    // show that a fetch took place.
    EXPECT_EQ(fetch(rc, h, 24h), "fourth");
    EXPECT_FALSE(rc.Info().fromCache);
    EXPECT_EQ(server.Hits("/config.json"), 5);

    // A copy from another source never answers.
    kit::RemoteConfigSettings other = HttpSettings(server);
    other.url = server.Url("/other.json");
    server.Set("/other.json", {200, R"({"rewarded":"other"})"});
    // The stored copy was fetched at this very clock time, so its age cannot be what rules it out,
    // only its source. The hub's poster is shared, so stepping h also delivers this service's
    // completion.
    kit::RemoteConfigService second(other, {}, kit::ServiceHub::Find()->mainThread().poster(),
                                    [&] { return now; });
    FetchProbe probe;
    second.FetchAsync(1h, probe.Callback());
    ASSERT_TRUE(StepUntilReal(h, [&] { return probe.result.has_value(); }));
    // Had the copy answered, this would succeed; it must fetch, and a bare service cannot.
    EXPECT_EQ(probe.result->status, FetchStatus::Failure);
    EXPECT_EQ(server.Hits("/other.json"), 0);
  }
  std::filesystem::remove_all(dataFolder);
}

TEST(RemoteConfigTest, FetchesJoinAndCancelEndsThem) {
  engine::Harness h;
  TestHttpServer server;
  server.Set("/config.json", {200, "", true});
  kit::ServiceHubOptions options;
  options.remoteConfig = HttpSettings(server);
  auto& rc = kit::ServiceHub::Install(h.engine(), std::move(options)).remoteConfig();

  FetchProbe first, second;
  // Neither call is followed by a step, so the second finds the first still pending and shares its
  // request.
  rc.FetchAsync(0s, first.Callback());
  rc.FetchAsync(0s, second.Callback());
  // Waits until the request has reached the server, so that the cancel hits a fetch in flight and
  // the hit count below is meaningful.
  ASSERT_TRUE(StepUntilReal(h, [&] { return server.Hits("/config.json") == 1; }));
  rc.CancelFetch();
  EXPECT_FALSE(rc.fetchPending());
  EXPECT_FALSE(first.result) << "cancelled fetches complete on the main thread too";
  // CancelFetch clears the pending state at once but queues the callbacks, so one step delivers
  // both.
  h.Step();
  ASSERT_TRUE(first.result && second.result);
  EXPECT_FALSE(first.result->completed);
  EXPECT_FALSE(second.result->completed);
  EXPECT_EQ(rc.Info().lastFetchStatus, FetchStatus::Failure);
  EXPECT_EQ(server.Hits("/config.json"), 1) << "the second fetch joined the first";
}

TEST(RemoteConfigTest, FileSourceLooksInTheDataFolderThenTheAssets) {
  struct Case {
    const char* name;
    const char* inData;    // nullptr: no such file
    const char* inAssets;  // nullptr: no such file
    FetchStatus status;
    const char* value;
  };
  // A damaged file in the data folder is a failure and does not fall back to the assets; only an
  // absent file does.
  const Case cases[] = {
      {"assets only", nullptr, R"({"k":"asset"})", FetchStatus::Success, "asset"},
      {"data folder wins", R"({"k":"data"})", R"({"k":"asset"})", FetchStatus::Success, "data"},
      {"neither", nullptr, nullptr, FetchStatus::Failure, ""},
      {"damaged data file", "{", R"({"k":"asset"})", FetchStatus::Failure, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Harness h;
    // The assets folder lies inside the data folder but under its own name, so the two
    // "services/values.json" files never coincide.
    const auto assets = h.dataFolder() / "fixture-assets";
    std::filesystem::create_directories(assets);
    kit_test::ScopedAssetsFolder scoped(assets);
    if (c.inData) kit_test::WriteFile(h.dataFolder() / "services/values.json", c.inData);
    if (c.inAssets) kit_test::WriteFile(assets / "services/values.json", c.inAssets);

    kit::RemoteConfigSettings s;
    s.file = "services/values.json";
    kit::ServiceHubOptions options;
    options.remoteConfig = s;
    auto& rc = kit::ServiceHub::Install(h.engine(), std::move(options)).remoteConfig();
    FetchProbe probe;
    rc.FetchAsync(0s, probe.Callback());
    EXPECT_FALSE(probe.result);
    // One step is enough for a file source: there is no network to wait for, yet the completion
    // still goes through a frame.
    h.Step();
    ASSERT_TRUE(probe.result);
    EXPECT_EQ(probe.result->status, c.status);
    rc.Activate();
    EXPECT_EQ(rc.GetString("k"), c.value);
  }
}

TEST(RemoteConfigTest, ShippedSettingsFetch) {
  engine::Harness h;
  // Installed without options, so the hub uses its own settings. They must name a source, and that
  // source must be fetchable without logging an error.
  auto& rc = kit::ServiceHub::Install(h.engine()).remoteConfig();
  EXPECT_FALSE(rc.settings().SourceName().empty());
  FetchProbe probe;
  rc.FetchAsync(0s, probe.Callback());
  ASSERT_TRUE(StepUntilReal(h, [&] { return probe.result.has_value(); }));
  EXPECT_EQ(probe.result->status, FetchStatus::Success) << rc.Info().lastError;
  EXPECT_TRUE(rc.Activate());
  EXPECT_FALSE(h.log().CountLevel(engine::LogLevel::Error)) << h.log().Dump();
}

TEST(RemoteConfigTest, ACachedCopyWithAnImpossibleTimeOrShapeIsIgnored) {
  engine::Harness h;
  const auto file = h.dataFolder() / "cache-under-test.json";
  // The time is inserted as raw JSON text, so a case can supply a number, a fraction or a quoted
  // string.
  const auto cache = [](const std::string& time) {
    return R"({"source":"file:a.json","fetchTimeMs":)" + time + R"(,"values":{"k":"v"}})";
  };
  struct Case {
    std::string text;
    bool loads;
  };
  // Zero is valid and means the Unix epoch. Where the clock counts nanoseconds in 64 bits it ends
  // near 9.22e18, and 16999909999999 ms is about 1.7e19 ns. The deeply nested case must be
  // rejected without exhausting the stack.
  std::vector<Case> cases = {
      {cache("1700000000000"), true},
      {cache("0"), true},
      {cache("16999909999999"), false},  // year 2508: past what the clock holds
      {cache("9223372036854775807"), false},
      {cache("18446744073709551615"), false},
      {cache("-1"), false},
      {cache("-9223372036854775808"), false},
      {cache("1e300"), false},
      {cache("1.5"), false},
      {cache("\"1700000000000\""), false},
      {R"({"source":"file:a.json","fetchTimeMs":1,"values":)" + std::string(100000, '[') + "}", false},
      {"", false},
  };
  for (std::string& text : testing_support::RandomInputs(31, 40)) cases.push_back({std::move(text), false});
  for (const Case& c : cases) {
    {
      // The inner block closes the stream, so the text is on disk before Load opens the same file.
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out << c.text;
    }
    const auto loaded = kit::remote_config_cache::Load(file);
    EXPECT_EQ(loaded.has_value(), c.loads) << c.text.substr(0, 80);
    if (loaded) {
      EXPECT_EQ(loaded->values.at("k"), "v");
    }
  }
  // A copy far in the past or the future is never young, whatever the cache age asked.
  const auto now = std::chrono::system_clock::now();
  // Out-of-range times must keep their side of now. Wrapped to 64 bits of nanoseconds, this one
  // would become about -1.45e18, a date in the 1920s, and the future would look like the past.
  EXPECT_GT(kit::FromUnixMillis(16999909999999), now);
  EXPECT_LT(kit::FromUnixMillis(-16999909999999), now);
}

TEST(RemoteConfigTest, SettingsKeepTheDefaultOfEachUnsafeOrMalformedField) {
  // One settings text with the fields expected after parsing and the number of warnings it may
  // log.
  struct Case {
    std::string json;
    std::string url;  // expected
    std::string file;
    long long timeoutMs;
    std::size_t maxBytes;
    int warnings;
  };
  const std::string good = "https://config.example/v.json";
  // A bad field falls back to its default with one warning and leaves its neighbours alone: a url
  // of 7 is dropped while timeoutSeconds 3 still gives 3000 ms. Naming both url and file drops
  // both, with a single warning. The last case is one byte over 64 MiB.
  const Case cases[] = {
      {R"({"url":"https://config.example/v.json","timeoutSeconds":2.5,"maxBytes":100})", good, "", 2500, 100,
       0},
      {R"({"file":"services/remote_values.json"})", "", "services/remote_values.json", 10000, 262144, 0},
      {R"({})", "", "", 10000, 262144, 0},
      {R"({"url":"ftp://config.example/v.json","maxBytes":100})", "", "", 10000, 100, 1},
      {R"({"url":"file:///etc/passwd"})", "", "", 10000, 262144, 1},
      {R"({"url":"https://"})", "", "", 10000, 262144, 1},
      {R"({"url":"http://?a"})", "", "", 10000, 262144, 1},
      {R"({"url":7,"timeoutSeconds":3})", "", "", 3000, 262144, 1},
      {R"({"file":"../outside.json"})", "", "", 10000, 262144, 1},
      {R"({"file":"services/../../outside.json"})", "", "", 10000, 262144, 1},
      {R"({"file":"/etc/passwd"})", "", "", 10000, 262144, 1},
      {"{\"file\":\"a.json\\u0000.png\"}", "", "", 10000, 262144, 1},
      {R"({"url":"http://a/b","file":"b.json"})", "", "", 10000, 262144, 1},
      {R"({"url":"http://a/b","defaults":{"a":["b"]}})", "http://a/b", "", 10000, 262144, 1},
      {R"({"timeoutSeconds":0})", "", "", 10000, 262144, 1},
      {R"({"timeoutSeconds":601})", "", "", 10000, 262144, 1},
      {R"({"timeoutSeconds":"10","maxBytes":5})", "", "", 10000, 5, 1},
      {R"({"timeoutSeconds":1e300})", "", "", 10000, 262144, 1},
      {R"({"maxBytes":-1})", "", "", 10000, 262144, 1},
      {R"({"maxBytes":0})", "", "", 10000, 262144, 1},
      {R"({"maxBytes":1e300})", "", "", 10000, 262144, 1},
      {R"({"maxBytes":67108865})", "", "", 10000, 262144, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // A new capture for each case keeps warnings from earlier cases out of the count.
    engine::LogCapture log;
    std::string error;
    const auto s = kit::RemoteConfigSettings::Parse(c.json, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->url, c.url);
    EXPECT_EQ(s->file, c.file);
    EXPECT_EQ(s->timeout.count(), c.timeoutMs);
    EXPECT_EQ(s->maxBytes, c.maxBytes);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), c.warnings) << log.Dump();
  }
  std::string error;
  // Numbers and booleans become text, and the nested object is left out without losing the other
  // entries.
  const auto s = kit::RemoteConfigSettings::Parse(R"({"defaults":{"a":"b","n":3,"t":true,"bad":{}}})", error);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->defaults, (kit::ConfigValues{{"a", "b"}, {"n", "3"}, {"t", "true"}}));

  // Not a settings object at all: refused whole, and random bytes never crash.
  std::vector<std::string> refused = {"[]", "not json", std::string(100000, '[')};
  for (std::string& text : testing_support::RandomInputs(21, 40)) refused.push_back(std::move(text));
  for (const std::string& text : refused) {
    std::string why;
    engine::LogCapture quiet;
    // Random text might happen to parse, so a reason is demanded only when Parse refuses. The
    // inputs that must be refused are asserted after the loop.
    if (!kit::RemoteConfigSettings::Parse(text, why)) {
      EXPECT_FALSE(why.empty());
    }
    // The parser for fetched values gets the same text; the only demand is that it returns, so its
    // result is discarded.
    std::string valuesWhy;
    (void)kit::ParseConfigValues(text, valuesWhy);
  }
  EXPECT_FALSE(kit::RemoteConfigSettings::Parse("[]", error));
  EXPECT_FALSE(kit::RemoteConfigSettings::Parse(std::string(100000, '['), error));
}

}  // namespace
