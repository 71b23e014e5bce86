/*
 * Holds start-up until privacy consent is stored, then steps a progress bar once per frame and
 * loads scene 1. Awake or the agree button reaches Proceed, which raises temp; Update moves the
 * bar only while temp is set.
 */
#include "game/menus/SplashScreen.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/Constants.h"
#include "game/state/PrefKeys.h"

namespace game {

std::string FillPercentText(float fill) {
  // nearbyint follows the default rounding mode: to nearest, ties to even.
  return std::to_string(static_cast<int>(std::nearbyint(fill * 100.0f))) + "%";
}

void SplashScreen::Awake() {
  // The counter is static, so it outlives this object and a second splash in the same process
  // skips the consent check.
  if (firstcount != 0) return;
  firstcount = 1;
  if (engine::Prefs::GetInt(keys::PrivacyAccepted, 0) == 1) Proceed();
}

void SplashScreen::Start() { engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep); }

void SplashScreen::Update() {
  engine::Image* bar = Filler.get();
  const float fill = bar ? bar->fillAmount() : 0.0f;
  if (engine::Text* t = LoadingPercentage.get()) t->text = FillPercentText(fill);
  // With consent already stored, agreedFrame_ keeps its maximum value, matches no real frame and
  // holds nothing back.
  if (!temp || !bar || engine::Time::frameCount() == agreedFrame_) return;
  bar->SetFillAmount(fill + kFillStep);
  // Compared after the step, so an empty bar needs about 300 frames to get here.
  if (bar->fillAmount() > kLoadAbove) {
    companyimagefadein();
    // Stops further steps, so later frames do not request the scene again.
    temp = false;
  }
}

void SplashScreen::On_AgreeButton() {
  agreedFrame_ = engine::Time::frameCount();
  engine::Prefs::SetInt(keys::PrivacyAccepted, 1);
  Proceed();
}

void SplashScreen::On_PrivacyButton() { engine::Application::OpenURL(Constants::link_PrivacyPolicy); }

void SplashScreen::companyimagefadein() { engine::SceneManager::LoadScene(1); }

void SplashScreen::Proceed() {
  temp = true;
  if (engine::GameObject* p = PrivacyObj.get()) p->SetActive(false);
  if (engine::GameObject* s = startimage.get()) s->SetActive(true);
  if (engine::Behaviour* a = animation.get()) a->SetEnabled(true);
}

}  // namespace game
