#include "game/level/ReverseTimer.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/state/Constants.h"

namespace game {

std::string CountdownText(float seconds) {
  const float shown = seconds + 1;
  const auto minutes = static_cast<int>(std::floor(shown / 60));
  const auto secs = static_cast<int>(std::floor(std::fmod(shown, 60.0f)));
  return fmt::format("{:02}:{:02}", minutes, secs);
}

void ReverseTimer::Start() { timerIsRunning = true; }

void ReverseTimer::Update() {
  if (!timerIsRunning) return;
  // A level won is not lost afterwards: running out during the clear sequence would stop the game
  // under the fail panel and never reach the complete panel.
  if (Constants::isLevelClear) {
    timerIsRunning = false;
    return;
  }
  if (timeRemaining > 0) {
    timeRemaining -= engine::Time::deltaTime();
    DisplayTime(timeRemaining);
    return;
  }
  engine::Log::Info("Time has run out!");
  if (GameManager* gm = GameManager::Instance()) gm->LevelFail();
  timeRemaining = 0;
  timerIsRunning = false;
}

void ReverseTimer::DisplayTime(float timeToDisplay) {
  if (timeText) timeText->text = CountdownText(timeToDisplay);
}

}  // namespace game
