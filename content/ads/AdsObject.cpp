#include "content/ads/AdsObject.h"

#include <glm/glm.hpp>

#include <string>

#include "content/promo/PromoViews.h"
#include "engine/core/Assets.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/AdsConfigLoader.h"
#include "game/ads/AdsManager.h"
#include "game/ads/GDPRManager.h"
#include "game/ads/GDPRScript.h"
#include "game/ads/GoogleAdsManager.h"
#include "game/ads/LevelPlayAdsManager.h"
#include "game/ads/NativeAdsManager.h"
#include "game/inhouse/InHouseAdsController.h"
#include "game/state/Constants.h"

namespace content {
namespace {

constexpr const char* kAdsObject = "AdsManager";
constexpr const char* kInHouseObject = "InHouseAds";

void AddInHouseHolder(const game::AdsManager* facade) {
  if (engine::GameObject::FindIncludingInactive(kInHouseObject)) return;
  engine::GameObject* root = engine::GameObject::Create(kInHouseObject);
  auto* holder = root->AddComponent<game::InHouseAdsController>();
  engine::Ref<const game::AdsManager> ads(facade);
  holder->crossPromoDisabled = [ads] { return ads && ads->DisableCPAds; };
  const promo::InHouseViews views = promo::BuildInHouseViews(
      &root->transform(), promo::DescriptorUrl(), facade->bannerPosition == game::BannerPosition::Top);
  holder->AppOpen = views.appOpen;
  holder->NativeInHouse = views.native;
  holder->BannerInHouse = views.banner;
  holder->LargeBannerInHouse = views.largeBanner;
  holder->InHouseAd = views.interstitial;
  holder->InHouse = views.container;
  engine::DontDestroyOnLoad(root);
}

}  // namespace

engine::GameObject* AddAdsObject() {
  if (engine::GameObject* there = engine::GameObject::FindIncludingInactive(kAdsObject)) return there;
  engine::GameObject* go = engine::GameObject::Create(kAdsObject);
  go->AddComponent<game::NativeAdsManager>();
  auto* loader = go->AddComponent<game::AdsConfigLoader>();
  loader->androidIdsTextFile = engine::Assets::ReadText("ads/android_ids.txt");
  loader->iOSIdsTextFile = engine::Assets::ReadText("ads/ios_ids.txt");
  loader->appVersion = std::string(engine::build::kVersion);
  auto* facade = go->AddComponent<game::AdsManager>();
  facade->Banner = game::BannerType::SmallBanner;
  facade->bannerPosition = game::BannerPosition::Top;
  go->AddComponent<game::GoogleAdsManager>();
  go->AddComponent<game::LevelPlayAdsManager>();
  // The consent dialog a settings screen can open (GDPRManager::Instance()->ShowGDPR()).
  auto* consent = go->AddComponent<game::GDPRManager>();
  consent->privacyLinks = {game::Constants::link_PrivacyPolicy};
  engine::DontDestroyOnLoad(go);
  AddInHouseHolder(facade);
  return go;
}

engine::GameObject* AddConsentObject() {
  engine::GameObject* go = engine::GameObject::Create("GDPR");
  go->AddComponent<game::GDPRScript>();
  return go;
}

}  // namespace content
