/*
 * Loads the stored sound and quality choices into the panel's controls, and writes each change to
 * Prefs as well as to the running audio or quality system. Back swaps in the main menu.
 */
#include "game/menus/Settings.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/QualitySettings.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menus/PanelSwap.h"
#include "game/state/AudioManager.h"
#include "game/state/PrefKeys.h"

namespace game {

void Settings::Start() {
  ShowCurrencyBar(false);
  if (engine::Text* v = versionNum.get())
    v->text = "Build Version : " + std::string(engine::Application::version());
  if (engine::Dropdown* d = dropdown.get())
    d->SetValueWithoutNotify(engine::Prefs::GetInt(keys::QualityLevel, 0));
  // Stored 0 means sound is on, which is also the default when nothing was saved.
  const int sound = engine::Prefs::GetInt(keys::Sound, 0);
  engine::GameObject* on = SoundOn.get();
  engine::GameObject* off = SoundOff.get();
  // The objects show the opposite of the state: while sound is on, SoundOff is visible and SoundOn
  // hidden.
  if (sound == 0) {
    if (on) on->SetActive(false);
    if (off) off->SetActive(true);
  } else if (sound == 1) {
    if (on) on->SetActive(true);
    if (off) off->SetActive(false);
  }
}

void Settings::OnDisable() { ShowCurrencyBar(true); }

void Settings::SoundOnFunc() {
  // Saved before the audio manager is looked up, so the choice is kept even without one.
  engine::Prefs::SetInt(keys::Sound, 0);
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  // One master volume: the music slider, set last, is the one that counts.
  if (engine::Slider* s = SoundFiller.get()) audio->SetMasterVolume(s->value());
  if (engine::Slider* s = MusicFiller.get()) audio->SetMasterVolume(s->value());
}

void Settings::SoundOffFunc() {
  engine::Prefs::SetInt(keys::Sound, 1);
  if (AudioManager* audio = AudioManager::Instance()) audio->SetMasterVolume(0);
}

void Settings::SetQuality(int num) {
  engine::Prefs::SetInt(keys::QualityLevel, num);
  engine::QualitySettings::SetQualityLevel(num, true);
}

void Settings::Back() {
  ClickSound(kBackSound);
  SwapPanel(*this, "Menus/MainMenu");
}

}  // namespace game
