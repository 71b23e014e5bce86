#pragma once
// A harness whose frames are one physics step long, with a flat road at y = 0 and the headless
// renderer, and the angle readings the model tests share.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/InstallRender.h"

namespace vehicle_models_test {

inline engine::HarnessOptions StepFrames() {
  engine::HarnessOptions o;
  o.frameTime = 0.02;
  return o;
}

class ModelScene : public ::testing::Test {
 protected:
  ModelScene() {
    engine::InstallRender(h.engine(), engine::RenderMode::Null);
    engine::GameObject* road = engine::GameObject::Create("Road");
    road->transform().SetPosition(glm::vec3(0, -0.5f, 0));
    road->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(400, 1, 1200));
  }

  engine::Harness h{StepFrames()};
  engine::PhysicsWorld& world = engine::PhysicsWorld::Install(h.engine());
};

// `part`'s turn relative to `root`, as the angle of `axis` measured in the plane of `from` to `to`.
inline float PlaneAngle(const engine::Transform& root, const engine::Transform& part, const glm::vec3& axis,
                        const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 v = glm::inverse(root.rotation()) * part.rotation() * axis;
  return glm::degrees(std::atan2(glm::dot(v, to), glm::dot(v, from)));
}

// Follows an angle across frames through its wrap at +-180 degrees.
class Unwrapped {
 public:
  void Sample(float degrees) {
    if (started_) {
      float d = degrees - last_;
      while (d > 180) d -= 360;
      while (d < -180) d += 360;
      total_ += d;
    }
    started_ = true;
    last_ = degrees;
  }
  float total() const { return total_; }

 private:
  bool started_ = false;
  float last_ = 0;
  float total_ = 0;
};

}  // namespace vehicle_models_test
