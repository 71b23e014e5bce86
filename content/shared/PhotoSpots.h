#pragma once
// A photo mode for the free-play stand-in, for screenshot tours and anyone showing the city off:
// F6 to F8 lift the camera off the car to fixed viewpoints, F5 hands it back to the car, F9 turns
// the city between day and night, F10 builds the scene again (so a stored environment choice takes
// effect without restarting the game).

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace content {

struct PhotoSpot {
  glm::vec3 from{0.0f};
  glm::vec3 at{0, 0, 1};
};

class PhotoSpots : public engine::Behaviour {
 public:
  // Viewpoints for F6, F7, F8 in order.
  std::vector<PhotoSpot> spots;
  // The camera to move, and the behaviour that moves it while playing (switched off meanwhile).
  engine::Ref<engine::Transform> camera;
  engine::Ref<engine::Behaviour> follow;

  // -1: following the car.
  int shown() const { return shown_; }
  void Show(int spot);

  void Update() override;

 private:
  int shown_ = -1;
};

}  // namespace content
