/*
 * Handles the pause panel's buttons, working on the current Game_Manager, the radio, the ads and
 * the game clock. Resume undoes what Game_Manager::PauseScene did, then removes the panel, whereas
 * Restart leaves it in place while ReloadSoon waits.
 */
#include "game/player/PauseMenuByMe.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/player/Game_Manager.h"
#include "game/state/AudioManager.h"

namespace game {

namespace {
// The same five songs as kRadioSongs in Game_Manager.cpp; a song added there is needed here too.
void SilenceRadio() {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  for (const char* song : {"CarDefaultSong", "CarSong2", "CarSong3", "CarSong4", "CarSong5"})
    audio->Stop(song);
}

void ShowInterstitial() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowAds();
}
}  // namespace

void PauseMenuByMe::Resume() {
  if (Game_Manager* gm = Game_Manager::Instance()) {
    if (gm->btnPause) {
      if (auto* button = gm->btnPause->GetComponent<engine::Button>()) button->interactable = true;
    }
  }
  engine::Time::SetTimeScale(1);
  engine::Destroy(&gameObject());
}

void PauseMenuByMe::Restart() {
  if (Game_Manager* gm = Game_Manager::Instance()) gm->GetOutVehicle();
  SilenceRadio();
  if (loadingPanel) loadingPanel->SetActive(true);
  ShowInterstitial();
  StartCoroutine(ReloadSoon());
}

// The half second leaves the loading panel on screen before the load. Reloading by build index
// restarts whichever scene is active, and the clock runs again only once the load is requested.
engine::Coroutine PauseMenuByMe::ReloadSoon() {
  co_await engine::WaitForSecondsRealtime{0.5f};
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
  engine::Time::SetTimeScale(1);
}

void PauseMenuByMe::Home() {
  SilenceRadio();
  ShowInterstitial();
  engine::Log::Error("InMainMenu");
  engine::SceneManager::LoadScene("MainMenu");
  engine::Destroy(&gameObject());
}

}  // namespace game
