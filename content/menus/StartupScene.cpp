/*
 * Builds the first scene. Shared helpers add their objects first, then comes an object with the
 * quality and resolution components, and last the splash canvas. The SplashScreen component on
 * that canvas is given the logo, its tween, the consent card, the loading bar and the percentage
 * label through its fields. The logo starts hidden and the bar empty, so what the player sees next
 * depends on changes made through those fields.
 */
#include "content/ads/AdsObject.h"
#include "content/menus/MenuTemplates.h"
#include "content/shared/LongLivedObjects.h"
#include "content/ui/PanelKit.h"
#include "content/ui/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/menus/MobileQualityManager.h"
#include "game/menus/ResolutionScaler.h"
#include "game/menus/SplashScreen.h"

namespace content {
namespace {

// The badge and both texts are children of the returned object, so switching or animating that one
// object affects the whole logo.
engine::GameObject* MakeLogo(engine::Transform* parent) {
  engine::RectTransform* rt = engine::MakeRect("StartImage", parent, {0, 60}, {900, 300});
  engine::Transform* t = &rt->transform();
  ui::MakeBadge("LogoBadge", t, ui::Icon::Car, {0, 90}, 130, ui::palette::kPrimary);
  ui::MakeLabel("LogoName", t, "RIVEX CITY", ui::TextStyle::Display, {0, -20}, {900, 100})->fontSize = 96;
  ui::MakeLabel("LogoTagline", t, "OPEN-WORLD ACTION", ui::TextStyle::Heading, {0, -90}, {900, 40},
                ui::palette::kAccentText);
  return &rt->gameObject();
}

// Takes the splash component because both buttons call its methods, so the component must exist
// before the card is made. The buttons are 320 wide and centred at -190 and 190, which leaves 60
// units between them.
engine::GameObject* MakeConsent(engine::Transform* parent, game::SplashScreen* splash) {
  engine::Image* card = ui::MakeCard("PrivacyObj", parent, {0, 20}, {820, 420});
  engine::Transform* t = &card->transform();
  ui::MakeBadge("PrivacyIcon", t, ui::Icon::Shield, {0, 140}, 96, ui::palette::kSecondary);
  ui::MakeLabel("PrivacyTitle", t, "YOUR PRIVACY", ui::TextStyle::Title, {0, 60}, {760, 60});
  ui::MakeLabel("PrivacyText", t,
                "We use your device's data to keep the game free with ads and to make it better. "
                "Please read our privacy policy and agree to continue.",
                ui::TextStyle::Body, {0, -20}, {700, 90}, ui::palette::kTextDim);
  ui::OnClick(ui::MakeButton("On_PrivacyButton", t, {-190, -140}, {320, 76}, "PRIVACY POLICY",
                             ui::ButtonLook::Secondary(ui::Icon::Shield)),
              splash, &game::SplashScreen::On_PrivacyButton);
  ui::OnClick(ui::MakeButton("On_AgreeButton", t, {190, -140}, {320, 76}, "AGREE",
                             ui::ButtonLook::Primary(ui::Icon::Check)),
              splash, &game::SplashScreen::On_AgreeButton);
  return &card->gameObject();
}

}  // namespace

void BuildStartupScene() {
  // These run before the splash is built, so the objects they add are already there when the
  // SplashScreen component is created.
  AddLongLivedObjects();
  AddAdsObject();
  AddConsentObject();

  engine::GameObject* device = engine::GameObject::Create("DeviceTuning");
  device->AddComponent<game::MobileQualityManager>();
  device->AddComponent<game::ResolutionScaler>();

  engine::GameObject* root = ui::MakePanelRoot("Splash");
  engine::Transform* body = ui::MakeScreenBody(root);
  ui::MakeBackdrop(body);
  auto* splash = root->AddComponent<game::SplashScreen>();

  engine::GameObject* logo = MakeLogo(body);
  auto* pop = logo->AddComponent<ui::Tween>();
  pop->kind = ui::TweenKind::PopIn;
  pop->duration = 0.6f;
  // The logo is held back twice: the tween is disabled and the object is inactive. Both have to be
  // switched on before the pop-in can play, which is why the component gets the object and the
  // tween separately.
  pop->SetEnabled(false);
  logo->SetActive(false);
  splash->startimage = logo;
  splash->animation = pop;
  splash->PrivacyObj = MakeConsent(body, splash);

  // The track and the filler share one position and size. The filler is made second so that it
  // lies over the track; swapping them would cover the progress.
  engine::Image* track = engine::MakeImage("LoadingTrack", body, {0, -250}, {700, 24}, ui::palette::kTrack);
  // Half of the bar's height of 24, for fully round ends.
  ui::SetRounded(*track, 12);
  track->raycastTarget = false;
  engine::Image* filler = engine::MakeImage("Filler", body, {0, -250}, {700, 24}, ui::palette::kPrimary);
  ui::SetRounded(*filler, 12);
  filler->raycastTarget = false;
  // An empty fill leaves only the track visible and agrees with the label's starting text of 0%.
  filler->SetFillAmount(0);
  splash->Filler = filler;
  splash->LoadingPercentage = ui::MakeLabel("LoadingPercentage", body, "0%", ui::TextStyle::Heading,
                                            {0, -295}, {300, 40}, ui::palette::kTextDim);
}

}  // namespace content
