/*
 * Drives the loading bar from elapsed game time in one coroutine, then loads scene 1.
 */
#include "game/menus/SplashLoading.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace game {

void SplashLoading::Start() { StartCoroutine(Fill()); }

engine::Coroutine SplashLoading::Fill() {
  startTime = engine::Time::time();
  for (;;) {
    co_await engine::EndOfFrame{};
    const float elapsed = engine::Time::time() - startTime;
    if (elapsed >= kSeconds) {
      // Frames rarely land exactly on the limit, so the bar is set to full here; before that, 2.5
      // s shows 0.25.
      if (engine::Image* bar = Loadingbar.get()) bar->SetFillAmount(1);
      engine::SceneManager::LoadScene(1);
      co_return;
    }
    if (engine::Image* bar = Loadingbar.get()) bar->SetFillAmount(elapsed / kSeconds);
  }
}

}  // namespace game
