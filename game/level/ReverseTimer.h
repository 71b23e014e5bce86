#pragma once
// The level countdown: shown one second ahead as "mm:ss"; running out fails the level, once.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class ReverseTimer : public engine::Behaviour {
 public:
  float timeRemaining = 900;
  bool timerIsRunning = false;
  engine::Ref<engine::Text> timeText;

  void DisplayTime(float timeToDisplay);

  void Start() override;
  void Update() override;
};

// "{0:00}:{1:00}" of `seconds` + 1: 900 s reads 15:00, 0.4 s reads 00:01.
std::string CountdownText(float seconds);

}  // namespace game
