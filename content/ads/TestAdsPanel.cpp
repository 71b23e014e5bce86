/*
 * Builds a developer panel whose buttons call straight into a TestAdsScript on the panel's root.
 * RegisterAdsContent puts the builder under a resource path, and ShowTestAdsPanel instantiates it
 * from that path and keeps the result across scene loads, so registration has to come first. The
 * script is also given the label, the native screen and the native button's image that it works
 * with.
 */
#include "content/ads/TestAdsPanel.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/NativeAdsController.h"
#include "game/ads/TestAdsScript.h"

namespace content {

engine::GameObject* BuildTestAdsPanel() {
  // The offset of 50 sorts the panel above canvases that use the plain Panels order.
  engine::Canvas* canvas = engine::MakeCanvas("TestAdsPanel", engine::CanvasOrder::Panels + 50);
  engine::GameObject* root = &canvas->gameObject();
  engine::Transform* t = &canvas->transform();
  auto* script = root->AddComponent<game::TestAdsScript>();

  engine::Image* back =
      engine::MakeImage("TestAdsBackdrop", t, {480, 0}, {300, 420}, {0.08f, 0.09f, 0.12f, 0.9f});
  engine::Transform* b = &back->transform();
  engine::Text* debug = engine::MakeText("debugText", b, "", 20, {0, 170}, {280, 40});
  debug->alignment = engine::TextAnchor::MiddleCenter;
  debug->color = {0.9f, 0.9f, 0.85f, 1};
  script->debugText = debug;

  // The native-box screen the panel toggles; it starts active, as a native screen would be.
  engine::GameObject* native = engine::GameObject::Create("NativeAdsScreen", b);
  native->AddComponent<game::NativeAdsController>();
  script->NativeAdsController = native;

  // The listeners hold a Ref and not the raw pointer, so a click after the script is gone does
  // nothing.
  engine::Ref<game::TestAdsScript> self(script);
  // The listener copies f, since the parameter is only a reference to a temporary that ends with
  // this call; the backdrop pointer b is used only while building.
  const auto button = [&](const char* name, const char* label, float y,
                          const std::function<void(game::TestAdsScript&)>& f) {
    engine::Button* btn = engine::MakeButton(name, b, {0, y}, {260, 56}, label);
    btn->onClick.AddListener([self, f] {
      if (game::TestAdsScript* s = self.get()) f(*s);
    });
    return btn;
  };
  // Buttons are 56 high and 70 apart (100, 30, -40, -110), which leaves gaps of 14.
  button("ShowAds", "Interstitial", 100, [](game::TestAdsScript& s) { s.ShowAds(); });
  button("ShowCollapsibleBanner", "Collapsible banner", 30,
         [](game::TestAdsScript& s) { s.ShowCollapsibleBanner(); });
  button("ShowRewardedAds", "Rewarded", -40, [](game::TestAdsScript& s) { s.ShowRewardedAds(); });
  engine::Button* nativeButton =
      button("NativeState", "Native box", -110, [](game::TestAdsScript& s) { s.NativeState(); });
  script->NativeButton = nativeButton->GetComponent<engine::Image>();
  // Green is the starting colour, set while the native screen is active.
  if (script->NativeButton) script->NativeButton->color = {0, 1, 0, 1};
  return root;
}

// Every call makes another panel; there is no check for one already up. The result can be null,
// and then nothing is kept.
engine::GameObject* ShowTestAdsPanel() {
  engine::GameObject* panel = engine::Instantiate(engine::Resources::Load(kTestAdsPanel));
  if (panel) engine::DontDestroyOnLoad(panel);
  return panel;
}

void RegisterAdsContent() {
  engine::Resources::Register(kTestAdsPanel, [] { return BuildTestAdsPanel(); });
}

}  // namespace content
