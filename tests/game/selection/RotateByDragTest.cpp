/*
 * Feeds simulated mouse input to a drag-to-rotate component and reads back the yaw it gives its
 * object, in degrees. Each change of input is followed by one step, so the yaw read afterwards
 * belongs to that frame.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/harness/Harness.h"
#include "game/selection/RotateByDrag.h"

namespace {

float Yaw(const engine::Transform& t) { return glm::degrees(glm::yaw(t.localRotation())); }

TEST(RotateByDrag, DraggingLeftTurnsPositivelyAndOnlyWhileHeld) {
  engine::Harness h;  // 60 frames a second
  auto* spin = engine::GameObject::Create("Preview")->AddComponent<game::RotateByDrag>();
  engine::Input::SetMousePosition({600, 300});
  h.Step();
  engine::Input::SetMouseButton(0, true);
  h.Step();
  EXPECT_TRUE(spin->isRotating);
  EXPECT_FLOAT_EQ(spin->mouseStartX, -600);
  engine::Input::SetMousePosition({594, 300});  // 6 px to the left: 6 * 50 / 60 = 5 degrees
  h.Step();
  EXPECT_NEAR(Yaw(spin->transform()), 5.0f, 0.01f);
  // 12 px right of the last position takes off 12 * 50 / 60 = 10 degrees, so 5 becomes -5.
  engine::Input::SetMousePosition({606, 300});
  h.Step();
  EXPECT_NEAR(Yaw(spin->transform()), -5.0f, 0.01f);
  engine::Input::SetMouseButton(0, false);
  h.Step();
  EXPECT_FALSE(spin->isRotating);
  engine::Input::SetMousePosition({500, 300});
  h.Step();
  EXPECT_NEAR(Yaw(spin->transform()), -5.0f, 0.01f);
}

}  // namespace
