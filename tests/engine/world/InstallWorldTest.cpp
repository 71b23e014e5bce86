/*
 * Loads a scene made of box colliders and checks that the navigation mesh built from them can be
 * sampled on the ground and not beyond it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/world/InstallWorld.h"

using namespace engine;

namespace {

// A scene's static colliders become its navigation mesh as it loads.
TEST(InstallWorldTest, SceneGroundBecomesWalkableAtLoad) {
  Harness h;
  InstallWorld(h.engine());
  h.RegisterScene("RivexGamePlay", [] {
    GameObject* ground = GameObject::Create("Ground");
    // Half the box's height of 1 lies above its centre, so the walkable top is at y = 0.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    GameObject* block = GameObject::Create("Block");
    block->transform().SetPosition({0, 2, 0});
    block->AddComponent<BoxCollider>()->SetSize({6, 4, 6});
  });
  ASSERT_TRUE(h.LoadScene("RivexGamePlay"));
  h.Step();
  NavMeshHit hit;
  // The block reaches 3 units from the origin, so this point is clear of it.
  ASSERT_TRUE(NavMesh::SamplePosition({10, 0, 10}, 1.0f, hit));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
  EXPECT_FALSE(NavMesh::SamplePosition({100, 0, 100}, 1.0f, hit));  // off the ground
}

}  // namespace
