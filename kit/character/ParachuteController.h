#pragma once
// Opens a parachute when asked, but only high in the air: more than `openHeight` metres of free
// fall below the feet. While open it holds the descent to a slow, steady rate and closes itself on
// touching ground. Its owner learns of the opening through onOpened (and clears its own request).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Rigidbody;
}

namespace kit {

class ParachuteController : public engine::Behaviour {
 public:
  float openHeight = 30.0f;   // metres above ground
  float descentSpeed = 4.0f;  // m/s downwards at most while open
  float landingHeight = 0.3f;
  int groundLayers = engine::LayerMask::kDefaultRaycastLayers;

  // Opens when high enough and not open yet; true when it opened now.
  bool TryOpen();
  void Close();
  bool isOpen() const { return open_; }
  // Free fall below the feet; infinite with no ground underneath.
  float HeightAboveGround() const;

  engine::Signal<> onOpened{"onOpened"};
  engine::Signal<> onClosed{"onClosed"};

  void Awake() override;
  void FixedUpdate() override;

 private:
  engine::Ref<engine::Rigidbody> body_;
  bool open_ = false;
};

}  // namespace kit
