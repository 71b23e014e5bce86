/*
 * Writes events and user properties through the analytics sink and checks both copies: the SQLite
 * file and the list kept in memory. Reader opens the same file on a second connection, so it sees
 * what was really stored, and it doubles as the other process that locks the file. The sink takes
 * its folder from the running harness, so a harness is made first in each test. The failure tests
 * share one rule: memory keeps the event when the file cannot.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/harness/Harness.h"
#include "engine/store/Sqlite.h"
#include "kit/services/AnalyticsSink.h"

namespace {

// One row of either table; for user properties the second field holds the value.
struct Row {
  std::string name;
  std::string parameters;
};

// Reads the sink's file the way an analyst would, through a connection of its own.
class Reader {
 public:
  // A failed open leaves the connection null; the reads then give no rows and Exec returns false,
  // so the test fails on its expectations instead of crashing.
  explicit Reader(const std::filesystem::path& file) {
    engine::sql::SqlError error;
    db_ = engine::sql::SqlConnection::Open(file, engine::sql::SqlOpen::ReadWrite, std::chrono::seconds(2),
                                           error);
  }

  std::vector<Row> Events() const {
    return Rows("SELECT name, parameters FROM analytics_events ORDER BY id");
  }
  std::vector<Row> Properties() const {
    return Rows("SELECT name, value FROM analytics_user_properties ORDER BY name");
  }
  // The connection's Exec gives something that tests true on failure, hence the negation: true
  // here means the statement ran.
  bool Exec(const char* sql) { return db_ && !db_->Exec(sql); }

 private:
  std::vector<Row> Rows(const char* sql) const {
    std::vector<Row> rows;
    if (!db_) return rows;
    engine::sql::SqlError error;
    engine::sql::SqlStatement s = db_->Prepare(sql, error);
    // An error ends the loop just as the last row does, so a failed query shows up as missing
    // rows.
    while (s && s.Step(error) == engine::sql::StepResult::Row)
      rows.push_back({s.ColumnText(0), s.ColumnText(1)});
    return rows;
  }
  std::unique_ptr<engine::sql::SqlConnection> db_;
};

// Lets EXPECT_EQ compare whole vectors of rows.
bool operator==(const Row& a, const Row& b) { return a.name == b.name && a.parameters == b.parameters; }

TEST(AnalyticsSinkTest, EventsLandInTheFileAndInMemory) {
  engine::Harness h;
  kit::AnalyticsSink sink;
  ASSERT_TRUE(sink.storing());
  // Names a caller might pass that must reach the table as text, never as SQL.
  const std::string hostile[] = {
      "Session_1",
      "it's",
      R"(say "hi")",
      "x'); DROP TABLE analytics_events; --",
      "",
      std::string("nul\0inside", 10),
  };
  for (const auto& name : hostile) sink.LogEvent(name);
  sink.LogEvent("level_done", {{"level", 3}, {"mode", "race"}, {"time", 12.5}, {"quote'd", "a\"b"}});

  // The stored JSON has its keys sorted by name, so "quote'd" comes before "time" although it was
  // passed last. The copy in memory keeps the order of the call.
  const std::vector<Row> expected = {
      {"Session_1", "{}"},
      {"it's", "{}"},
      {R"(say "hi")", "{}"},
      {"x'); DROP TABLE analytics_events; --", "{}"},
      {"", "{}"},
      {std::string("nul\0inside", 10), "{}"},
      {"level_done", R"({"level":3,"mode":"race","quote'd":"a\"b","time":12.5})"},
  };
  // Read while the sink is still open, so events must be in the file without waiting for it to
  // close.
  EXPECT_EQ(Reader(h.dataFolder() / "analytics.db").Events(), expected);

  const auto events = sink.Events();
  ASSERT_EQ(events.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(events[i].name, expected[i].name);
  const std::vector<kit::AnalyticsParameter> params = {
      {"level", 3}, {"mode", "race"}, {"time", 12.5}, {"quote'd", "a\"b"}};
  EXPECT_EQ(events.back().parameters, params);
  // The number must stay an integer in memory, not turn into a double.
  EXPECT_EQ(std::get<std::int64_t>(events.back().parameters[0].value), 3);
  EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Error), 0) << h.log().Dump();
}

TEST(AnalyticsSinkTest, DebugLevelWritesEventsToTheLog) {
  engine::Harness h;
  kit::AnalyticsSink sink;
  // Logged before the level is raised, to show that the default level keeps events out of the log.
  sink.LogEvent("quiet");
  EXPECT_FALSE(h.log().HasFragment("quiet"));
  sink.SetLogLevel(kit::AnalyticsLogLevel::Debug);
  sink.LogEvent("loud", {{"n", 1}});
  sink.SetUserProperty("tier", "high");
  EXPECT_TRUE(h.log().Has("analytics: event 'loud' {\"n\":1}")) << h.log().Dump();
  EXPECT_TRUE(h.log().Has("analytics: user property 'tier' = 'high'")) << h.log().Dump();
}

TEST(AnalyticsSinkTest, UserPropertiesAreSetReplacedAndCleared) {
  engine::Harness h;
  kit::AnalyticsSink sink;
  sink.SetUserProperty("tier", "low");
  sink.SetUserProperty("tier", "high");
  sink.SetUserProperty("o'clock", "x\"); DELETE FROM analytics_user_properties; --");
  sink.SetUserProperty("gone", "soon");
  sink.ClearUserProperty("gone");

  // Two writes to "tier" leave one row with the later value, and the cleared name leaves none.
  const std::vector<Row> expected = {{"o'clock", "x\"); DELETE FROM analytics_user_properties; --"},
                                     {"tier", "high"}};
  EXPECT_EQ(Reader(h.dataFolder() / "analytics.db").Properties(), expected);
  const auto props = sink.UserProperties();
  EXPECT_EQ(props.size(), 2u);
  EXPECT_EQ(props.at("tier"), "high");
}

TEST(AnalyticsSinkTest, AFileThatCannotBeOpenedKeepsEventsInMemory) {
  struct Case {
    const char* name;
    std::string fileName;
    bool makeDirectory;  // a folder where the file should be
  };
  const Case cases[] = {
      {"folder in the way", "analytics.db", true},
      {"name leaves the data folder", "../analytics.db", false},
      {"absolute name", "/tmp/analytics.db", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Harness h;
    // A directory that already has the file's name makes the open fail.
    if (c.makeDirectory) std::filesystem::create_directories(h.dataFolder() / c.fileName);
    kit::AnalyticsSinkOptions options;
    options.fileName = c.fileName;
    kit::AnalyticsSink sink(options);
    EXPECT_FALSE(sink.storing());
    sink.LogEvent("kept");
    EXPECT_EQ(sink.Events().size(), 1u);
    EXPECT_EQ(sink.unstoredCount(), 1);
    // The failed open is reported once; the event that could not be stored adds no second error.
    EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Error), 1) << h.log().Dump();
  }
}

TEST(AnalyticsSinkTest, ADamagedFileIsMovedAsideAndAFreshOneStarted) {
  struct Case {
    const char* name;
    std::string bytes;  // what is found in analytics.db
  };
  // The second case begins with the 16 bytes of a real SQLite header, its final zero included by
  // the explicit length, and then 4080 bytes of garbage, 4096 in all. It shows that a right
  // beginning is not taken as proof of a sound file.
  const Case cases[] = {
      {"random bytes", std::string(8192, '\x5a')},
      {"header then garbage", std::string("SQLite format 3\0", 16) + std::string(4080, '\x01')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Harness h;
    const auto file = h.dataFolder() / "analytics.db";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the sink opens the file.
    std::ofstream(file, std::ios::binary) << c.bytes;
    kit::AnalyticsSink sink;
    EXPECT_TRUE(sink.storing());
    sink.LogEvent("after");
    EXPECT_EQ(sink.unstoredCount(), 0);
    EXPECT_TRUE(h.log().HasFragment("is damaged")) << h.log().Dump();
    EXPECT_TRUE(h.log().HasFragment("moved aside to " + file.string() + ".broken-")) << h.log().Dump();
    const std::vector<Row> expected = {{"after", "{}"}};
    EXPECT_EQ(Reader(file).Events(), expected);

    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(h.dataFolder())) {
      const std::string name = e.path().filename().string();
      // SQLite's own side files share the prefix and would be counted as further copies.
      if (name.starts_with("analytics.db.broken-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
        ++kept;
        std::ifstream in(e.path(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes) << "kept as it was found";
      }
    }
    EXPECT_EQ(kept, 1);
  }
}

TEST(AnalyticsSinkTest, WriteFailuresAreLoggedOncePerOutage) {
  engine::Harness h;
  kit::AnalyticsSinkOptions options;
  // Keeps each blocked write from waiting long for the lock before it fails.
  options.busyTimeout = std::chrono::milliseconds(1);
  kit::AnalyticsSink sink(options);
  sink.LogEvent("before");

  // Another process holds the file.
  Reader other(h.dataFolder() / "analytics.db");
  // Holds SQLite's exclusive lock until the COMMIT below, so the sink's writes in between fail.
  ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
  sink.LogEvent("lost 1");
  sink.LogEvent("lost 2");
  sink.SetUserProperty("lost", "3");
  EXPECT_EQ(sink.unstoredCount(), 3);
  // Three writes failed, the property among them, but only the first is logged.
  EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Error), 1) << h.log().Dump();
  ASSERT_TRUE(other.Exec("COMMIT"));

  sink.LogEvent("after");
  EXPECT_TRUE(h.log().Has("analytics: writing works again"));
  // Events missed during the outage are not written later, so the file goes straight from "before"
  // to "after".
  const std::vector<Row> expected = {{"before", "{}"}, {"after", "{}"}};
  EXPECT_EQ(other.Events(), expected);
  // Four events: "before", the two lost ones and "after". The property is not an event.
  EXPECT_EQ(sink.Events().size(), 4u) << "memory keeps what the file missed";
}

TEST(AnalyticsSinkTest, OldEventsArePrunedAtOpenAndInMemory) {
  engine::Harness h;
  kit::AnalyticsSinkOptions options;
  options.keepEvents = 3;
  options.keepInMemory = 2;
  {
    // The inner scope closes this sink before the file is opened again below.
    kit::AnalyticsSink sink(options);
    for (int i = 0; i < 5; ++i) sink.LogEvent("e" + std::to_string(i));
    const auto events = sink.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "e3");
    EXPECT_EQ(events[1].name, "e4");
  }
  // Opening trims the file to the newest three of e0 to e4, which leaves e2, e3 and e4. The limit
  // in memory is separate, so the first sink held only e3 and e4.
  kit::AnalyticsSink reopened(options);
  const std::vector<Row> expected = {{"e2", "{}"}, {"e3", "{}"}, {"e4", "{}"}};
  EXPECT_EQ(Reader(h.dataFolder() / "analytics.db").Events(), expected);
}

}  // namespace
