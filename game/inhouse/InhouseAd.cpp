/*
 * Ties a game-wide pause to the enabled state of one behaviour: enabling saves the audio and speed
 * settings and overrides them, disabling puts them back. The flag paused_ says whether saved
 * values are held, so Pause and Resume take effect only in turn.
 */
#include "game/inhouse/InhouseAd.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "game/ads/AdsManager.h"
#include "game/ads/GoogleAdsManager.h"
#include "game/ads/LevelPlayAdsManager.h"

namespace game {

void InhouseAd::OnEnable() {
  OnEnableEvents.Invoke();
  StartCoroutine(DelaySequence());
  Pause();
  if (GoogleAdsManager* admob = GoogleAdsManager::Instance()) admob->HideBanner();
  if (LevelPlayAdsManager* levelPlay = LevelPlayAdsManager::Instance()) levelPlay->HideBanner();
}

void InhouseAd::OnDisable() {
  Resume();
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void InhouseAd::LateUpdate() {
  if (paused_ && engine::Time::timeScale() != 0) engine::Time::SetTimeScale(0);
}

engine::Coroutine InhouseAd::DelaySequence() {
  // Counted in real time because Pause sets the game speed to 0.
  co_await engine::WaitForSecondsRealtime{delay};
  DelayEvents.Invoke();
}

void InhouseAd::Pause() {
  // A second call must not save again: it would store the 0 set below, and Resume would then leave
  // the game frozen.
  if (paused_) return;
  paused_ = true;
  audioWasPaused_ = engine::AudioListener::pause();
  engine::AudioListener::SetPause(true);
  currentTimeScale = engine::Time::timeScale();
  engine::Time::SetTimeScale(0);
}

void InhouseAd::Resume() {
  if (!paused_) return;
  paused_ = false;
  engine::AudioListener::SetPause(audioWasPaused_);
  engine::Time::SetTimeScale(currentTimeScale);
}

}  // namespace game
