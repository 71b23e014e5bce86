// One in-house view's catalogue against a server on 127.0.0.1: downloads, their failures, the cache,
// the installed filter, the refresh on real time and the store page. Waits for the web worker are
// bounded by wall time so a hang fails instead of stalling; nothing is timed.

#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/DataFolder.h"
#include "engine/core/FileReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTesting.h"
#include "game/inhouse/InHouseManager.h"
#include "game/promo/Utils.h"
#include "kit/device_apps/InstalledApps.h"
#include "tests/support/LoopbackServer.h"

using namespace game;
using namespace std::chrono_literals;
using testing_support::LoopbackServer;
using Reply = LoopbackServer::Reply;

namespace {

// Receives the encoded bytes from stb_image_write; `context` is the string whose address Png
// passes in. Appending keeps the result right even if the bytes come in several pieces.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Encodes a 16 by 16 picture whose four channels all hold `shade`, so different shades give
// different files. The last argument of the writer is the row length in bytes, 16 * 4 = 64.
std::string Png(uint8_t shade) {
  std::vector<uint8_t> px(16 * 16 * 4, shade);
  std::string out;
  stbi_write_png_to_func(Append, &out, 16, 16, 4, px.data(), 16 * 4);
  return out;
}

// Routes set before the view asks; the server threads only read them.
class PromoServer {
 public:
  PromoServer()
      : server_([this](const std::string& path) {
          // Runs on the server's threads, so the lock covers both maps. The reply is returned as a
          // copy, which leaves it independent of the map once the lock is gone. Requests for
          // unknown paths are counted too.
          std::lock_guard lock(mutex_);
          ++hits_[path];
          auto it = routes_.find(path);
          return it == routes_.end() ? Reply{404, "no such page"} : it->second;
        }) {}
  void Set(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(reply);
  }
  // Asking about a path nobody requested adds it with a count of 0.
  int Hits(const std::string& path) {
    std::lock_guard lock(mutex_);
    return hits_[path];
  }
  std::string Url(const std::string& path) const { return server_.Url(path); }

 private:
  std::mutex mutex_;
  std::map<std::string, Reply> routes_;
  std::map<std::string, int> hits_;
  LoopbackServer server_;  // last: its threads stop before the routes go
};

// Builds one catalogue entry as JSON text. The order of `urls` matters: the downloads number their
// picture files by it, and the last address decides whether the app is kept.
std::string App(const std::string& id, float weight, const std::vector<std::string>& urls) {
  // The doubled braces around m_ChanceWeight make it an object inside m_Probability; a single pair
  // would turn into a two-element array.
  nlohmann::json j = {{"AppTitle", "Title " + id},
                      {"AppDescription", "About " + id},
                      {"IconUrl", urls},
                      {"Id", id},
                      {"m_Probability", {{"m_ChanceWeight", weight}}}};
  return j.dump();
}

// Joins entries that are JSON text already, so they go in without quoting. An empty list gives a
// valid empty array. Having the exact text lets tests compare it byte for byte with the cached
// file.
std::string Descriptor(const std::vector<std::string>& apps) {
  std::string s = R"({"AppsList-Android":[)";
  for (std::size_t i = 0; i < apps.size(); ++i) s += (i ? "," : "") + apps[i];
  return s + "]}";
}

struct View {
  InHouseManager* manager = nullptr;
  engine::GameObject* window = nullptr;
  engine::RawImage* image = nullptr;
  engine::Text* title = nullptr;
};

class InHouseManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::InstallPlatform(h.engine());  // headless: opened addresses are recorded
    engine::UiSystem::Install(h.engine());
    apps = &kit::InstalledApps::Install(h.engine());
    // Starts from a device with nothing installed, so the filter drops no app unless a test asks
    // for it.
    apps->Replace({});
    // Kept so that a test can compare the cached picture with the bytes served, and cut it in half
    // for a damaged one.
    pic = Png(200);
    server.Set("/a.png", {200, pic});
    server.Set("/b.png", {200, Png(90)});
    server.Set("/c.png", {200, Png(30)});
  }

  // A view the way the scene builds one: fields set while it is inactive, then enabled.
  View MakeView(const std::string& descriptorPath, InHouse kind = InHouse::Banner) {
    // The counter gives each canvas its own name; the failure test also builds its paths from it.
    engine::Canvas* canvas = engine::MakeCanvas("PromoCanvas" + std::to_string(++views), 500);
    engine::RectTransform* root = engine::MakeRect("View", &canvas->transform(), {0, 0}, {600, 300});
    // Must come before the manager is added, or it could start up while its address and widgets
    // are still unset.
    root->gameObject().SetActive(false);
    View v;
    v.manager = root->gameObject().AddComponent<InHouseManager>();
    v.window = &engine::MakeRect("Window", &root->transform(), {0, 0}, {600, 300})->gameObject();
    v.image = v.window->AddComponent<engine::RawImage>();
    v.title = engine::MakeText("Title", &v.window->transform(), "", 20, {0, 100}, {400, 40});
    InHouseManager& m = *v.manager;
    m.PromoWindow = v.window;
    m.PromoImage = v.image;
    m.AppName = v.title;
    m.PlayBtn = engine::MakeButton("PlayBtn", &v.window->transform(), {0, -100}, {200, 60}, "INSTALL");
    m.inHouse = kind;
    // An empty path stays an empty address and is not turned into one on the server, which is what
    // the last test relies on.
    m.DescriptorUrl = descriptorPath.empty() ? "" : server.Url(descriptorPath);
    m.ShowAdOnStart = true;
    m.Debugging = true;
    // Kept short so that requests to a reply that hangs are given up well within Load's limit.
    m.DownloadTimeout = 1;
    return v;
  }

  // Enables the view and steps until its catalogue is done; false after ten seconds of wall time.
  bool Load(const View& v) {
    // Enabling the view is what starts the catalogue. Ready means finished, not successful: a
    // failed download ends here with true as well, and callers look at Apps to see what came of
    // it.
    v.manager->gameObject().SetActive(true);
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!v.manager->catalogueReady()) {
      if (std::chrono::steady_clock::now() > end) return false;
      h.Step();
      // Steps advance the engine's clock, not the wall clock, so the web worker needs a little
      // real time between them.
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  // Returns the ids in the manager's own order, which the tests compare as well.
  std::vector<std::string> AppIds(const View& v) const {
    std::vector<std::string> ids;
    for (const AppItem& a : v.manager->Apps) ids.push_back(a.Id);
    return ids;
  }

  // Declared before the harness and therefore destroyed after it, so the server is still there
  // while the engine and its views shut down.
  PromoServer server;
  engine::Harness h;
  kit::InstalledApps* apps = nullptr;
  std::string pic;
  int views = 0;
};

TEST_F(InHouseManagerTest, DownloadsCachesDropsInstalledAppsAndShowsOne) {
  const std::string text =
      Descriptor({App("com.s.a", 1, {server.Url("/a.png"), server.Url("/b.png")}),
                  App("com.s.b", 100, {server.Url("/b.png")}), App("com.s.c", 1, {server.Url("/c.png")})});
  server.Set("/apps.json", {200, text});
  apps->Replace({"com.s.b"});  // the heaviest, but on the device already
  View v = MakeView("/apps.json");
  ASSERT_TRUE(Load(v));

  EXPECT_EQ(AppIds(v), (std::vector<std::string>{"com.s.a", "com.s.c"}));
  EXPECT_EQ(v.manager->parsedjson, text);
  // Counts the entries of the descriptor as downloaded, before the installed app is dropped, hence
  // 3 while Apps holds 2.
  EXPECT_EQ(v.manager->descriptor.AppsCount, 3);
  EXPECT_TRUE(v.window->activeSelf());
  ASSERT_NE(v.image->texture, nullptr);
  EXPECT_EQ(v.image->texture->width(), 16);
  const std::string id = v.manager->shownApp().Id;
  // Both remaining apps weigh the same and either may be showing, so the expected title follows
  // the id. Titles are shown in capitals.
  EXPECT_EQ(v.title->text, id == "com.s.a" ? "TITLE COM.S.A" : "TITLE COM.S.C");
  EXPECT_TRUE(h.log().Has("CrossPromo: Descriptor downloaded"));
  EXPECT_TRUE(h.log().Has(" ********LaunchOtherApp com.s.b"));

  const auto folder = engine::DataFolder::Path();
  EXPECT_EQ(engine::ReadWholeFile(folder / "Icon_MoreApps.json").bytes, text);
  // Files are named by app id and by the position of the address. The first app has two addresses,
  // and both pictures are stored.
  EXPECT_EQ(engine::ReadWholeFile(folder / "IconGamecom.s.aImage0.png").bytes, pic);
  EXPECT_TRUE(std::filesystem::exists(folder / "IconGamecom.s.aImage1.png"));
  EXPECT_TRUE(std::filesystem::exists(folder / "IconGamecom.s.cImage0.png"));

  // The installed app never comes up, however often the view changes app.
  std::set<std::string> shown;
  for (int i = 0; i < 40; ++i) {
    // Just over the five-second refresh, so each round gives the view time to change app.
    h.StepSeconds(5.05);
    shown.insert(v.manager->shownApp().Id);
  }
  // Both remaining apps have to turn up, which also proves that the view kept changing.
  EXPECT_EQ(shown, (std::set<std::string>{"com.s.a", "com.s.c"}));
}

TEST_F(InHouseManagerTest, FailedDownloadsLeaveTheViewHidden) {
  struct Case {
    const char* name;
    Reply descriptor;
    std::vector<std::string> keptIds;
    const char* logged;
    bool cached;
  };
  const std::string a = App("com.s.a", 1, {server.Url("/a.png")});
  // Half a file keeps a proper PNG start, so it can only be rejected by decoding it, unlike the
  // HTML text on the next route.
  server.Set("/short.png", {200, pic.substr(0, pic.size() / 2)});
  server.Set("/text.png", {200, "<html>moved</html>"});
  // A reply that never completes, so the request ends through DownloadTimeout.
  server.Set("/hang.png", {200, "", true, {}, true});
  // `cached` follows the descriptor alone: once it is valid it is stored, even if every picture
  // fails. An app is dropped when its last address fails or when it has none; a failure at an
  // earlier address is only logged. The oversized body is a single byte over the limit.
  const Case cases[] = {
      {"descriptor 404", {404, "gone"}, {}, "CrossPromo: WWW error: ", false},
      {"descriptor times out", {200, "", true, {}, true}, {}, "CrossPromo: WWW error: ", false},
      {"descriptor too large",
       {200, std::string(InHouseManager::kMaxDescriptorBytes + 1, ' ')},
       {},
       "CrossPromo: WWW error: ",
       false},
      {"garbage JSON", {200, "{\"AppsList-Android\": [ {"}, {}, "not valid JSON", false},
      {"array missing", {200, R"({"AppsList-iOS":[)" + a + "]}"}, {}, "no AppsList-Android list", false},
      {"truncated PNG at the last address",
       {200, Descriptor({App("com.s.t", 1, {server.Url("/a.png"), server.Url("/short.png")})})},
       {},
       "CrossPromo: Failded to load image",
       true},
      {"text instead of a picture",
       {200, Descriptor({App("com.s.t", 1, {server.Url("/text.png")})})},
       {},
       "CrossPromo: Failded to load image",
       true},
      {"picture 404 at the last address",
       {200, Descriptor({App("com.s.t", 1, {server.Url("/none.png")})})},
       {},
       "CrossPromo: Failded to load image",
       true},
      {"picture times out",
       {200, Descriptor({App("com.s.t", 1, {server.Url("/hang.png")})})},
       {},
       "CrossPromo: Failded to load image",
       true},
      {"no picture addresses",
       {200, Descriptor({App("com.s.t", 1, {})})},
       {},
       "CrossPromo: Failded to load image",
       true},
      {"only an earlier address fails",
       {200, Descriptor({App("com.s.e", 1, {server.Url("/none.png"), server.Url("/a.png")})})},
       {"com.s.e"},
       "CrossPromo: WWW error: ",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case may have left a cached descriptor, which would spoil the check for a file
    // that must not exist. The log is cleared for the same reason.
    std::filesystem::remove(Utils::GetSettingsFilePath(InHouseImageType::Icon));
    h.log().Clear();
    // MakeView raises `views`, so the paths run /d0.json, /d1.json and so on, and no case meets
    // the route of another.
    const std::string path = std::string("/d") + std::to_string(views) + ".json";
    server.Set(path, c.descriptor);
    View v = MakeView(path);
    ASSERT_TRUE(Load(v)) << h.log().Dump();
    EXPECT_EQ(AppIds(v), c.keptIds);
    EXPECT_EQ(v.window->activeSelf(), !c.keptIds.empty());
    EXPECT_TRUE(h.log().HasFragment(c.logged)) << h.log().Dump();
    EXPECT_EQ(std::filesystem::exists(Utils::GetSettingsFilePath(InHouseImageType::Icon)), c.cached);
    // Stops this view, so that it cannot go on refreshing and logging during the next case.
    v.manager->gameObject().SetActive(false);
  }
}

TEST_F(InHouseManagerTest, UseOldFileStartsFromTheCacheAndABrokenDownloadKeepsIt) {
  const std::string text = Descriptor({App("com.s.a", 1, {server.Url("/a.png")})});
  server.Set("/apps.json", {200, text});
  View first = MakeView("/apps.json");
  ASSERT_TRUE(Load(first));
  ASSERT_EQ(AppIds(first), std::vector<std::string>{"com.s.a"});

  // A later download that is garbage does not replace what the cache holds.
  server.Set("/broken.json", {200, "not json at all"});
  View broken = MakeView("/broken.json");
  ASSERT_TRUE(Load(broken));
  // The view whose download is broken shows nothing and does not fall back to the cache, yet the
  // file keeps the text of the good download.
  EXPECT_TRUE(AppIds(broken).empty());
  EXPECT_EQ(engine::ReadWholeFile(Utils::GetSettingsFilePath(InHouseImageType::Icon)).bytes, text);

  // From the cache: no request at all, the picture already on disk.
  View cached = MakeView("/apps.json");
  cached.manager->UseOldFile = true;
  // Hit counts only grow, so an unchanged sum shows that neither the descriptor nor the picture
  // was requested.
  const int before = server.Hits("/apps.json") + server.Hits("/a.png");
  ASSERT_TRUE(Load(cached));
  EXPECT_EQ(AppIds(cached), std::vector<std::string>{"com.s.a"});
  EXPECT_TRUE(cached.window->activeSelf());
  ASSERT_NE(cached.image->texture, nullptr);
  EXPECT_EQ(server.Hits("/apps.json") + server.Hits("/a.png"), before);

  // No cache of its kind yet: it downloads instead.
  View render = MakeView("/apps.json");
  render.manager->UseOldFile = true;
  // Each image type has its own cached files. Those left by the first view begin with Icon, so
  // this one finds none and has to download.
  render.manager->ImageType = InHouseImageType::Render;
  ASSERT_TRUE(Load(render));
  EXPECT_EQ(AppIds(render), std::vector<std::string>{"com.s.a"});
  EXPECT_TRUE(std::filesystem::exists(engine::DataFolder::Path() / "RenderGamecom.s.aImage0.png"));
}

TEST_F(InHouseManagerTest, AVisibleViewChangesAppEveryRefreshOnRealTimeAlsoAtGameSpeedZero) {
  server.Set("/apps.json", {200, Descriptor({App("com.s.a", 1, {server.Url("/a.png")}),
                                             App("com.s.c", 1, {server.Url("/c.png")})})});
  View v = MakeView("/apps.json");
  ASSERT_TRUE(Load(v));
  // Stops game time, leaving only unscaled time to drive the refresh.
  h.SetTimeScale(0);
  double lastPick = engine::Time::unscaledTimeAsDouble();
  for (int refresh = 0; refresh < 4; ++refresh) {
    const engine::Texture2D* before = v.image->texture.get();
    // A change is recognised by the texture object. With two apps, repeating the same one could
    // leave the texture as it was and stretch the measured gap to ten seconds, so each refresh
    // must bring the other app.
    ASSERT_TRUE(h.StepUntil([&] { return v.image->texture.get() != before; }, 2000));
    const double now = engine::Time::unscaledTimeAsDouble();
    // Allows two and a half frames at 60 per second, about 0.04 s, because the first pick came
    // slightly before Load returned and a change is seen only on whole steps.
    EXPECT_NEAR(now - lastPick, 5.0, 2.5 / 60) << "refresh " << refresh;
    lastPick = now;
  }
  EXPECT_EQ(engine::Time::timeScale(), 0);

  v.manager->HideInhouseAd();
  EXPECT_FALSE(v.window->activeSelf());
  const engine::Texture2D* hidden = v.image->texture.get();
  // Long enough for two refreshes, neither of which may change the picture or bring the hidden
  // window back.
  h.StepSeconds(12);
  EXPECT_EQ(v.image->texture.get(), hidden);
  EXPECT_FALSE(v.window->activeSelf());
}

TEST_F(InHouseManagerTest, PressingOpensTheStorePageAndOnlyTheInterstitialKeepsItsApp) {
  server.Set("/apps.json", {200, Descriptor({App("com.s.a", 1, {server.Url("/a.png")})})});
  for (InHouse kind : {InHouse::Banner, InHouse::Native, InHouse::InhouseAd}) {
    SCOPED_TRACE(static_cast<int>(kind));
    View v = MakeView("/apps.json", kind);
    ASSERT_TRUE(Load(v));
    const engine::Texture2D* before = v.image->texture.get();
    ASSERT_TRUE(engine::uitest::ClickButton("PlayBtn"));
    // Calling back() on an empty list is undefined, so the test stops here if the press opened
    // nothing.
    ASSERT_FALSE(engine::Application::openedURLs().empty());
    EXPECT_EQ(engine::Application::openedURLs().back(),
              "https://play.google.com/store/apps/details?id=com.s.a");
    // There is just one app, so Banner and Native cannot move on to another; what changes after
    // the press is the texture object, and that is what is compared.
    EXPECT_EQ(v.image->texture.get() == before, kind == InHouse::InhouseAd);
    // Every view names its button PlayBtn, so this one has to be gone before the next round clicks
    // by name.
    v.manager->gameObject().SetActive(false);
  }
}

TEST_F(InHouseManagerTest, AnUnreadableInstalledListHidesNothing) {
  std::ofstream(engine::DataFolder::Path() / "installed_apps.json") << "{broken";
  apps->Reload();
  // Makes sure the list really failed to load; otherwise the app would be kept simply because
  // nothing is installed.
  ASSERT_FALSE(apps->error().empty());
  server.Set("/apps.json", {200, Descriptor({App("com.s.a", 1, {server.Url("/a.png")})})});
  View v = MakeView("/apps.json");
  ASSERT_TRUE(Load(v));
  EXPECT_EQ(AppIds(v), std::vector<std::string>{"com.s.a"});
  EXPECT_TRUE(h.log().HasFragment("exception")) << h.log().Dump();
}

TEST_F(InHouseManagerTest, AnEmptyAddressRequestsNothing) {
  View v = MakeView("");
  // The catalogue has to finish without a download, or Load would run into its time limit.
  ASSERT_TRUE(Load(v));
  EXPECT_TRUE(v.manager->Apps.empty());
  EXPECT_FALSE(v.window->activeSelf());
  // Tells an address that was skipped from one that was requested and failed, since both leave the
  // view hidden.
  EXPECT_FALSE(h.log().HasFragment("WWW error"));
}

}  // namespace
