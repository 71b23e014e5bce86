/*
 * Checks that animation posing is skipped for a figure no ordinary camera sees, and resumes
 * without a visible jump. Two walkers with the same motion start together behind the camera, one
 * allowed to be culled and one always posed, so the second serves as the reference for the first.
 * Their state times and one leg's rotation are compared before and after the camera turns to them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/FigurePose.h"
#include "engine/core/Display.h"
#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/InstallRender.h"
#include "engine/world/InstallWorld.h"

using namespace engine;

namespace {

std::shared_ptr<AnimatorController> Walking() {
  auto c = std::make_shared<AnimatorController>();
  c->AddLayer("Base").AddState("Walk", 1.0f);
  return c;
}

struct Walker {
  FigurePose* figure = nullptr;
  Animator* animator = nullptr;
  // Returns a copy, so a rotation kept from an earlier frame is not changed by later steps.
  glm::quat leftLeg() const { return figure->joints[FigurePose::LeftLeg]->localRotation(); }
};

Walker MakeWalker(const char* name, const glm::vec3& at, AnimatorCullingMode mode) {
  GameObject* body = GameObject::Create(name);
  body->transform().SetPosition(at);
  Walker w;
  w.figure = FigurePose::CreateRig(*body);
  w.animator = body->AddComponent<Animator>();
  w.animator->SetController(Walking());
  w.animator->SetCullingMode(mode);
  return w;
}

// q and -q describe the same rotation, so the sign of the dot product is ignored.
bool Same(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 0.99999f; }

// A culled walker out of view keeps its state running but is left unposed; the frame a camera
// turns to it, it stands exactly as its always-posed twin beside it, and a map camera above does
// not count as seeing it.
TEST(PoseCullingTest, UnseenWalkerRunsOnUnposedAndIsPosedTheFrameItComesIntoView) {
  Harness h;
  Display::Set(1280, 720);
  InstallWorld(h.engine());
  InstallRender(h.engine(), RenderMode::Visibility);
  GameObject* eye = GameObject::Create("eye");
  eye->transform().SetPosition({0, 1.7f, 0});
  eye->transform().LookAt({0, 1.7f, 10});
  eye->AddComponent<Camera>();
  GameObject* map = GameObject::Create("map");
  map->transform().SetPosition({0, 300, 0});
  map->transform().SetEulerAngles({90, 0, 0});
  // Looks straight down from 300 units with clip planes from 1 to 600, so the walkers are within
  // its depth range.
  auto* mapCamera = map->AddComponent<Camera>();
  mapCamera->SetOrthographic(true);
  mapCamera->SetOrthographicSize(100);
  mapCamera->SetClipPlanes(1, 600);

  // The eye at the origin faces +z, so z = -20 is behind it.
  const Walker culled = MakeWalker("culled", {1, 0, -20}, AnimatorCullingMode::CullUpdateTransforms);
  const Walker always = MakeWalker("always", {-1, 0, -20}, AnimatorCullingMode::AlwaysAnimate);
  h.Step(2);
  const glm::quat frozen = culled.leftLeg();
  h.Step(15);  // a quarter stride
  EXPECT_EQ(AnimatorSystem::Current()->culledLastPass(), 1);
  EXPECT_TRUE(Same(culled.leftLeg(), frozen)) << "out of view: not posed";
  EXPECT_FALSE(Same(always.leftLeg(), frozen)) << "its twin walked on";
  EXPECT_FLOAT_EQ(culled.animator->GetCurrentAnimatorStateInfo(0).normalizedTime,
                  always.animator->GetCurrentAnimatorStateInfo(0).normalizedTime)
      << "the state runs on";

  eye->transform().LookAt({0, 1.7f, -20});
  // A single step has to notice the new view and pose the walker within that same frame.
  h.Step();
  EXPECT_EQ(AnimatorSystem::Current()->culledLastPass(), 0);
  EXPECT_TRUE(Same(culled.leftLeg(), always.leftLeg())) << "in view: posed before it is drawn";
}

}  // namespace
