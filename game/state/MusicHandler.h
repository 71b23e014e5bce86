#pragma once
// The gameplay scene's background music: a short playlist on its own audio source.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class MusicHandler : public engine::Behaviour {
 public:
  static MusicHandler* Instance();

  engine::Ref<engine::AudioSource> aSource;
  int i = 0;
  std::vector<std::shared_ptr<const engine::AudioClip>> songs;  // three are used

  void Start() override;
  // Next song: 0, 1, 2, then 0 again.
  void songChange();
  void stopMusic();

 private:
  void PlayCurrent();
};

}  // namespace game
