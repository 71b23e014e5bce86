#pragma once
// The camera rig that chases a vehicle: it moves its own transform (whatever renders from it sits
// on the same object). Views 0..count-1 are the vehicle's view points; the view after them is the
// rig's own chase view at distance, height and angle behind the target.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "kit/vehicles/VehicleComponents.h"

namespace kit {

class VehicleFollowCamera : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> cameraViews;
  int currentView = 0;
  engine::Ref<engine::Transform> target;
  float distance = 6;
  float height = 2;
  float angle = 10;  // degrees the chase view looks down
  bool smoothFollow = true;
  // Per second: how quickly the chase view catches up with the target's place and heading.
  float positionDamping = 8;
  float rotationDamping = 4;

  // Takes a vehicle's view points, distance, height and angle.
  void ApplySetting(const CameraViewSetting& setting);
  // The next view; after the last view point comes the chase view, then the first again.
  void NextView();
  int viewCount() const { return static_cast<int>(cameraViews.size()) + 1; }
  bool inChaseView() const { return currentView < 0 || currentView >= static_cast<int>(cameraViews.size()); }
  // Jumps straight to the current view, as when the rig is first pointed at a vehicle.
  void Snap();

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Place(bool snap, float dt);

  float yaw_ = 0;
  bool snapped_ = false;
};

}  // namespace kit
