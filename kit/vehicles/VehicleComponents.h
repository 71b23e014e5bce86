#pragma once
// The record a vehicle carries on its root: the points a rider needs to get on and the camera
// settings for driving it. Scene data and the builders fill it; the package itself only reads it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace kit {

// How a follow camera frames this vehicle. View points are extra views (bonnet, wheel, ...)
// mounted on the vehicle; distance, height and angle give the default chase view.
struct CameraViewSetting {
  std::vector<engine::Ref<engine::Transform>> cameraViews;
  float distance = 6;
  float height = 2;
  float angle = 10;  // degrees the chase view looks down
};

class VehicleComponents : public engine::Behaviour {
 public:
  // A trigger collider's object, tagged "HandleTrigger": where a rider stands to get on.
  engine::Ref<engine::Transform> handleTrigger;
  // Where the rider sits; a rider attaches here.
  engine::Ref<engine::Transform> sitPoint;
  // True while the vehicle's own driver figure is at the wheel.
  bool driving = true;
  CameraViewSetting camera;
};

}  // namespace kit
