/*
 * Builds the objects that carry the game's ad components. AddAdsObject puts the ad managers and
 * the configuration loader on one object, then gives its facade to AddInHouseHolder, which builds
 * a separate root with a hidden canvas of five promotional slots. Both roots are looked up by name
 * before they are created and are kept across scene loads. The consent object is the exception: it
 * is made on every call and belongs to its scene.
 */
#include "content/ads/AdsObject.h"

#include <glm/glm.hpp>

#include <string>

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

// What differs between slots; MakeSlot turns one of these into an object, a window and a label.
struct SlotLook {
  const char* name;
  game::InHouse kind;
  glm::vec2 centre;
  glm::vec2 size;
  const char* label;
};

// Until cross-promotion fills them, a slot is a labelled box that never takes a click, so it
// cannot stand between the player and the menus.
game::InHouseManager* MakeSlot(engine::Transform* parent, const SlotLook& look) {
  // The slot object carries the component and is left active itself; only its child window, which
  // the component knows as PromoWindow, is switched off. Showing a slot therefore means activating
  // the window, with the canvas above it active too.
  engine::GameObject* slot = engine::GameObject::Create(look.name, parent);
  auto* view = slot->AddComponent<game::InHouseManager>();
  view->inHouse = look.kind;
  engine::Image* window = engine::MakeImage(std::string(look.name) + "Window", &slot->transform(),
                                            look.centre, look.size, {0.1f, 0.1f, 0.12f, 0.85f});
  window->raycastTarget = false;
  engine::Text* text = engine::MakeText("Label", &window->transform(), look.label, 20, {0, 0}, look.size);
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  view->PromoWindow = &window->gameObject();
  window->gameObject().SetActive(false);
  return view;
}

// Does nothing if the holder already exists, active or not, so a run never gets a second set of
// slots from here.
void AddInHouseHolder(const game::AdsManager* facade) {
  if (engine::GameObject::FindIncludingInactive(kInHouseObject)) return;
  engine::GameObject* root = engine::GameObject::Create(kInHouseObject);
  auto* holder = root->AddComponent<game::InHouseAdsController>();
  engine::Ref<const game::AdsManager> ads(facade);
  // The holder is a separate root from the facade, so the callback keeps a Ref and tests it before
  // each read; with no facade left it answers false, meaning cross-promotion is not disabled.
  holder->crossPromoDisabled = [ads] { return ads && ads->DisableCPAds; };
  engine::Canvas* canvas = engine::MakeCanvas("InHouse", engine::CanvasOrder::InHouseAds, &root->transform());
  engine::Transform* c = &canvas->transform();
  holder->AppOpen = MakeSlot(c, {"AppOpen", game::InHouse::AppOpen, {0, 0}, {420, 120}, "More games"});
  holder->NativeInHouse =
      MakeSlot(c, {"NativeInHouse", game::InHouse::Native, {-440, -200}, {300, 250}, "Ad"});
  holder->BannerInHouse = MakeSlot(c, {"BannerInHouse", game::InHouse::Banner, {0, 335}, {320, 50}, "Ad"});
  holder->LargeBannerInHouse =
      MakeSlot(c, {"LargeBannerInHouse", game::InHouse::Banner, {0, 320}, {1280, 80}, "Ad"});
  holder->InHouseAd = MakeSlot(c, {"InHouseAd", game::InHouse::InhouseAd, {0, 0}, {640, 360}, "Ad"});
  // Only the canvas is switched off. The controller sits on the root, which stays active, and
  // reaches the canvas through InHouse.
  holder->InHouse = &canvas->gameObject();
  canvas->gameObject().SetActive(false);
  // The canvas and its slots are children of the root, so keeping the root keeps them all.
  engine::DontDestroyOnLoad(root);
}

}  // namespace

engine::GameObject* AddAdsObject() {
  // An object already there is returned as it is: nothing is added to it, its settings are not
  // written again, and the in-house holder is not checked.
  if (engine::GameObject* there = engine::GameObject::FindIncludingInactive(kAdsObject)) return there;
  engine::GameObject* go = engine::GameObject::Create(kAdsObject);
  go->AddComponent<game::NativeAdsManager>();
  auto* loader = go->AddComponent<game::AdsConfigLoader>();
  // The loader gets the text of both platforms' id files, whichever platform is running.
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
  // Comes last because the holder's callback needs the facade created above.
  AddInHouseHolder(facade);
  return go;
}

// Unlike AddAdsObject this looks for no earlier object, so two calls in one scene place two.
engine::GameObject* AddConsentObject() {
  engine::GameObject* go = engine::GameObject::Create("GDPR");
  go->AddComponent<game::GDPRScript>();
  return go;
}

}  // namespace content
