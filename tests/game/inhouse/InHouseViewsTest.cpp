// The five in-house views on the long-lived ad object, in the real game, fed from a server on
// 127.0.0.1 and driven through the ads facade as the rest of the game drives them.

#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <chrono>
#include <memory>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTesting.h"
#include "game/ads/AdsManager.h"
#include "game/ads/NativeAdsManager.h"
#include "game/inhouse/InHouseAdsController.h"
#include "game/inhouse/InHouseAppOpen.h"
#include "game/inhouse/InHouseManager.h"
#include "game/inhouse/InhouseAd.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LoopbackServer.h"

using namespace std::chrono_literals;
using testing_support::GameFixture;
using testing_support::LoopbackServer;

namespace {

void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

std::string Png(uint8_t shade) {
  std::vector<uint8_t> px(8 * 8 * 4, shade);
  std::string out;
  stbi_write_png_to_func(Append, &out, 8, 8, 4, px.data(), 8 * 4);
  return out;
}

class InHouseViews : public ::testing::Test {
 protected:
  InHouseViews()
      : server([this](const std::string& path) -> LoopbackServer::Reply {
          if (path == "/apps.json") return {200, descriptor};
          if (path == "/a.png") return {200, Png(40)};
          if (path == "/b.png") return {200, Png(200)};
          return {404, ""};
        }) {
    nlohmann::json apps = nlohmann::json::array();
    for (const char* id : {"com.s.a", "com.s.b"}) {
      apps.push_back({{"AppTitle", std::string("Game ") + id},
                      {"AppDescription", "Play it"},
                      {"IconUrl", {server.Url(std::string("/") + (id[6] == 'a' ? "a" : "b") + ".png")}},
                      {"Id", id},
                      {"m_Probability", {{"m_ChanceWeight", 1}}}});
    }
    descriptor = nlohmann::json{{"AppsList-Android", apps}}.dump();
  }

  void SetUp() override {
    game.h().Step();  // the start-up scene places the ad object and the holder
    ASSERT_NE(holder(), nullptr);
    for (game::InHouseManager* v : views()) v->DescriptorUrl = server.Url("/apps.json");
  }

  game::InHouseAdsController* holder() { return game::InHouseAdsController::Instance(); }
  std::vector<game::InHouseManager*> views() {
    game::InHouseAdsController* h = holder();
    return {h->AppOpen.get(), h->NativeInHouse.get(), h->BannerInHouse.get(), h->LargeBannerInHouse.get(),
            h->InHouseAd.get()};
  }
  game::AdsManager& ads() { return *game::AdsManager::Instance(); }

  // Past the holder's delay and the facade's start-up, with every catalogue downloaded.
  void Ready() {
    game.h().StepSeconds(6.1);
    const auto end = std::chrono::steady_clock::now() + 10s;
    for (game::InHouseManager* v : views()) {
      while (!v->catalogueReady() && std::chrono::steady_clock::now() < end) {
        game.h().Step();
        std::this_thread::sleep_for(1ms);
      }
      ASSERT_EQ(v->Apps.size(), 2u) << v->name();
    }
    game.h().StepGameSeconds(9);  // the start-up sequence has shown its app-open and banner
    holder()->AppOpen->HideInhouseAd();
    game.h().Step();
  }

  // A press where a player would press the object at that path.
  bool Press(std::string_view path) {
    const engine::uitest::PointerTarget t = engine::uitest::FindInteractable(path);
    if (!t || t.coveredBy) return false;
    engine::uitest::PointerDown(t.centre);
    engine::uitest::PointerUp(t.centre);
    return true;
  }

  std::string descriptor;
  LoopbackServer server;
  GameFixture game;
};

constexpr const char* kClose = "InHouseAds/InHouse/InHouseAd/PromoWindow/Card/HideInhouseAd";

TEST_F(InHouseViews, TheFullScreenViewPausesTheGameUntilItIsClosed) {
  Ready();
  game.h().SetTimeScale(0.5f);
  ads().interstitial_value = "X";  // no network letter: the in-house view is the answer
  ads().ShowAds();                 // ... followed at once by the facade's reload, which sets speed 1
  game::InHouseManager& view = *holder()->InHouseAd;
  EXPECT_TRUE(view.shown());
  game.h().Step(3);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(engine::AudioListener::pause());
  const double gameTime = engine::Time::timeAsDouble();
  EXPECT_FALSE(engine::uitest::FindInteractable(kClose)) << "closable before its delay";

  // The delay runs on real time while the game stands still.
  const float delay = view.PromoWindow->GetComponent<game::InhouseAd>()->delay;
  game.h().StepSeconds(delay + 0.1);
  EXPECT_EQ(engine::Time::timeAsDouble(), gameTime);
  ASSERT_TRUE(Press(kClose));
  game.h().Step();
  EXPECT_FALSE(view.shown());
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_FALSE(engine::AudioListener::pause());
}

TEST_F(InHouseViews, TheCloseButtonComesEvenWhenTheDelayOutlastsTheRefresh) {
  Ready();
  game::InHouseManager& view = *holder()->InHouseAd;
  view.PromoWindow->GetComponent<game::InhouseAd>()->delay = view.RefreshTime * 2 + 0.5f;
  view.ShowAd();
  // Held, not just counted by address: a freed picture's address may be handed to the next one.
  std::set<std::shared_ptr<engine::Texture2D>> pictures;
  for (int i = 0; i < 12; ++i) {
    game.h().StepSeconds(1);
    pictures.insert(view.PromoImage->texture);
  }
  EXPECT_GE(pictures.size(), 3u) << "the app changes with every refresh";
  EXPECT_TRUE(engine::uitest::FindInteractable(kClose));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(InHouseViews, TheSplashShowsTheGameAndKeepsBannersAway) {
  Ready();
  game::InHouseManager& view = *holder()->AppOpen;
  view.ShowAd();
  game.h().Step(2);
  auto* splash = view.PromoWindow->GetComponent<game::InHouseAppOpen>();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->AppName->text, engine::Application::productName());
  EXPECT_EQ(splash->AppIcon->texture, engine::Resources::LoadAsset<engine::Texture2D>("Icon"));
  EXPECT_NE(splash->AppIcon->texture, nullptr);
  EXPECT_TRUE(splash->anim->GetCurrentAnimatorStateInfo(0).IsName("Start"));
  EXPECT_FALSE(game::NativeAdsManager::Instance()->CanShowBanner);
  EXPECT_FALSE(holder()->BannerInHouse->shown());

  ASSERT_TRUE(Press("InHouseAds/InHouse/AppOpen/PromoWindow/Content/HideInhouseAd"));
  game.h().Step(2);
  EXPECT_FALSE(view.shown());
  EXPECT_TRUE(game::NativeAdsManager::Instance()->CanShowBanner);
}

TEST_F(InHouseViews, NothingShowsBeforeTheHolderOpensOrWhileCrossPromotionIsOff) {
  // Before the holder's delay the views have no catalogue: the facade's app-open fallback is empty.
  game.h().StepSeconds(2);
  holder()->AppOpen->ShowAd();
  EXPECT_FALSE(holder()->AppOpen->shown());

  Ready();
  ads().DisableCPAds = true;
  game.log().Clear();
  ads().interstitial_value = "X";
  ads().ShowAds();
  game.h().Step(2);
  for (game::InHouseManager* v : views()) {
    v->ShowAd();
    EXPECT_FALSE(v->shown()) << v->name();
  }
  EXPECT_TRUE(game.log().Has("pelda => No CP Ads Show"));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(InHouseViews, TheBannerFallbackShowsTheInHouseBannerAndPressingItOpensTheStore) {
  Ready();
  game::InHouseManager& banner = *holder()->BannerInHouse;
  // The fixture's networks never fill: the banner asked for when the splash went goes down the
  // whole chain to here.
  // The chain runs through the networks' loader threads: on a loaded machine it takes a few frames.
  EXPECT_TRUE(game.h().StepUntil([&] { return banner.shown(); }, 600));
  const std::string id = banner.shownApp().Id;
  ASSERT_TRUE(Press("InHouseAds/InHouse/BannerInHouse/PromoWindow/OkBtn/Card/PlayBtn"));
  ASSERT_FALSE(engine::Application::openedURLs().empty());
  EXPECT_EQ(engine::Application::openedURLs().back(), "https://play.google.com/store/apps/details?id=" + id);
}

}  // namespace
