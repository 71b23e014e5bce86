/*
 * Swaps views with the flight rig: enabling it turns the on-foot cameras off and shows the drone
 * camera, and disabling it reverses both. The list switchedOff_ ties the two halves together.
 */
#include "content/freeplay/JetPackView.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/cameras/DroneCamera.h"
#include "kit/traffic/TrafficSystem.h"

namespace content {

void JetPackView::OnEnable() {
  engine::GameObject* eye = droneCamera.get();
  // Leaves before touching the on-foot cameras, so they stay on when there is no drone view to
  // replace them.
  if (!eye) return;
  if (engine::GameObject* onFoot = onFootCamera.get()) {
    for (auto* camera : onFoot->GetComponentsInChildren<engine::Camera>(true)) {
      // Cameras that were already off are not recorded, so landing does not turn them on.
      if (!camera->enabled()) continue;
      camera->SetEnabled(false);
      switchedOff_.emplace_back(camera);
    }
  }
  eye->SetActive(true);
  // Behind the pilot on the frame the jetpack starts, not one physics step later.
  if (auto* drone = eye->GetComponent<game::DroneCamera>()) drone->CameraSetup();
}

void JetPackView::OnDisable() {
  if (engine::GameObject* eye = droneCamera.get()) eye->SetActive(false);
  for (auto& camera : switchedOff_) {
    // A camera may have been destroyed during the flight.
    if (camera) camera->SetEnabled(true);
  }
  switchedOff_.clear();
}

game::DroneCamera* AddJetPackCamera(engine::GameObject& rig, engine::GameObject& pilot,
                                    engine::GameObject* onFootCamera) {
  engine::GameObject* eye = engine::GameObject::Create("JetPackCamera");
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetFieldOfView(60);
  camera->SetClipPlanes(0.2f, 1500);
  kit::SetViewDepth(eye, kit::view_depth::kOnFoot);
  auto* drone = eye->AddComponent<game::DroneCamera>();
  drone->target = &pilot.transform();
  drone->CameraSetup();
  // Stays hidden until OnEnable shows it.
  eye->SetActive(false);
  auto* view = rig.AddComponent<JetPackView>();
  view->droneCamera = eye;
  view->onFootCamera = onFootCamera;
  return drone;
}

}  // namespace content
