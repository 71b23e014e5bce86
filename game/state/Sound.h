#pragma once
// One entry of the audio manager's list, filled in by scene data.

#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

struct Sound {
  std::string name;  // compared exactly, case-sensitive
  std::shared_ptr<const engine::AudioClip> clip;
  float volume = 1;
  bool loop = false;
  engine::Ref<engine::AudioSource> source;  // made by the manager when it is created
};

}  // namespace game
