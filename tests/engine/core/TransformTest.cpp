/*
 * Checks transform maths and hierarchy: how world poses follow from parents, what reparenting
 * preserves, sibling order and path lookup, Euler conversion, rotation spaces, version numbers and
 * the setters that pose several parts at once. Tests build small object trees in a fresh harness,
 * change a parent or child, and compare the derived world values with numbers worked out by hand
 * or with a second tree set up another way. Vectors are compared with a tolerance, since composed
 * poses carry float rounding.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"

using namespace engine;

namespace {

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  // Each component must lie within eps by itself. Returning an AssertionResult lets a failing
  // EXPECT_TRUE print both vectors.
  if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

class Transforms : public ::testing::Test {
 protected:
  Harness h;
};

TEST_F(Transforms, WorldPoseComposesThroughParents) {
  GameObject* car = GameObject::Create("car");
  GameObject* seat = GameObject::Create("seat", &car->transform());
  // Set before the car moves, so the expected world position has to be derived from the parent's
  // later pose.
  seat->transform().SetLocalPosition({1, 0, 2});
  car->transform().SetPosition({10, 0, 0});
  car->transform().SetEulerAngles({0, 90, 0});
  // Traced for the seat: scaling by 2 takes local (1, 0, 2) to (2, 0, 4), the turn takes that to
  // (4, 0, -2), and the car's position adds 10 to x, giving (14, 0, -2).
  car->transform().SetLocalScale({2, 2, 2});
  // +90 about Y turns +Z into +X and +X into -Z.
  EXPECT_TRUE(Near(seat->transform().position(), {10 + 4, 0, -2}));
  EXPECT_TRUE(Near(seat->transform().forward(), {1, 0, 0}));
  // A point takes the scale as well as the turn: one unit along local Z ends two units along world
  // X, at 10 + 2.
  EXPECT_TRUE(Near(car->transform().TransformPoint({0, 0, 1}), {12, 0, 0}));
  EXPECT_TRUE(Near(car->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1}));

  // A world position under a turned and scaled parent has to be converted back into local space,
  // so reading it again checks both directions.
  seat->transform().SetPosition({0, 5, 0});
  EXPECT_TRUE(Near(seat->transform().position(), {0, 5, 0}));
}

TEST_F(Transforms, ReparentKeepsWorldPoseOrLocalPoseAsAsked) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* c = GameObject::Create("c");
  a->transform().SetPosition({5, 0, 0});
  c->transform().SetPosition({1, 1, 1});
  // Without a second argument the world position stays, and the local one becomes (1 - 5, 1, 1).
  c->transform().SetParent(&a->transform());
  EXPECT_TRUE(Near(c->transform().position(), {1, 1, 1}));
  EXPECT_TRUE(Near(c->transform().localPosition(), {-4, 1, 1}));
  // With false the local (-4, 1, 1) stays. As b is at the origin, the same numbers are now the
  // world position.
  c->transform().SetParent(&b->transform(), false);
  EXPECT_TRUE(Near(c->transform().position(), {-4, 1, 1}));
  EXPECT_EQ(a->transform().childCount(), 0);

  // A parent cannot go under its own descendant.
  b->transform().SetParent(&c->transform());
  // c already sits under b, so the request would close a loop. It is refused with a log line and b
  // remains a root.
  EXPECT_EQ(b->transform().parent(), nullptr);
  EXPECT_TRUE(h.log().HasFragment("descendant"));
}

TEST_F(Transforms, SiblingOrderAndPathFind) {
  GameObject* root = GameObject::Create("root");
  for (const char* n : {"x", "y", "z"}) GameObject::Create(n, &root->transform());
  Transform* z = root->transform().Find("z");
  // Moves z from the last place to the first; x and y shift back by one.
  z->SetSiblingIndex(0);
  EXPECT_EQ(root->transform().GetChild(0), z);
  EXPECT_EQ(z->GetSiblingIndex(), 0);
  GameObject::Create("deep", z);
  EXPECT_EQ(root->transform().Find("z/deep")->name(), "deep");
  EXPECT_EQ(root->transform().Find("z/none"), nullptr);
  // An index past the three children gives null, as does a path whose last part is missing.
  EXPECT_EQ(root->transform().GetChild(7), nullptr);
}

// in holds the angles written and out the angles expected back, which differ where the input lies
// outside 0 to 360.
struct EulerCase {
  glm::vec3 in;
  glm::vec3 out;
};

TEST_F(Transforms, EulerAnglesRoundTripInDegreesWithinZeroTo360) {
  const EulerCase cases[] = {
      {{0, 0, 0}, {0, 0, 0}},     {{30, 45, 60}, {30, 45, 60}}, {{-10, 0, 0}, {350, 0, 0}},
      {{0, 370, 0}, {0, 10, 0}},  {{0, 180, 0}, {0, 180, 0}},   {{80, 200, 10}, {80, 200, 10}},
      {{90, 30, 0}, {90, 30, 0}},  // straight down: the turn folds into Y
  };
  for (const auto& c : cases) {
    // Compared in degrees, to within a hundredth of one. -10 reads back as 350 and 370 as 10, the
    // same turns brought into range.
    EXPECT_TRUE(Near(QuatToEuler(EulerToQuat(c.in)), c.out, 1e-2f))
        << c.in.x << "," << c.in.y << "," << c.in.z;
  }
}

TEST_F(Transforms, RotateInSelfAndWorldSpaceAndLookAt) {
  GameObject* go = GameObject::Create("go");
  Transform& t = go->transform();
  t.SetEulerAngles({0, 0, 90});  // roll: local up now points to -X
  t.Rotate({0, 90, 0}, Space::Self);
  EXPECT_TRUE(Near(t.forward(), {0, 1, 0}));  // yaw about the rolled up axis tips forward upward
  t.SetEulerAngles({0, 0, 90});
  // Roll leaves forward on +Z, and the world's Y axis is not rolled, so this yaw takes forward to
  // +X. The same angles in Self space gave +Y above.
  t.Rotate({0, 90, 0}, Space::World);
  EXPECT_TRUE(Near(t.forward(), {1, 0, 0}));

  t.SetPosition({0, 0, 0});
  t.LookAt(glm::vec3(0, 0, -10));
  EXPECT_TRUE(Near(t.forward(), {0, 0, -1}));
  EXPECT_TRUE(Near(t.up(), {0, 1, 0}));
  t.LookAt(glm::vec3(3, 0, 0));
  EXPECT_TRUE(Near(t.forward(), {1, 0, 0}));
  // With Y up, right is up cross forward: Y cross X gives -Z.
  EXPECT_TRUE(Near(t.right(), {0, 0, -1}));
}

TEST_F(Transforms, VersionMovesWithAncestors) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", &a->transform());
  // The number itself means nothing here; a reader compares it with one kept earlier to learn
  // whether the pose may have changed.
  const uint64_t v = b->transform().version();
  a->transform().SetPosition({1, 0, 0});
  EXPECT_NE(b->transform().version(), v);
  const uint64_t v2 = b->transform().version();
  // Marking must not stop at a part that is already out of date, or a reader who took v2 would
  // miss this second move.
  a->transform().SetPosition({2, 0, 0});  // again, before anyone read the matrix
  EXPECT_NE(b->transform().version(), v2);
}

// The one-walk setters leave every part exactly where setting it piece by piece would, and
// every part below a changed one still shows a new version.
TEST_F(Transforms, PoseInOneGoMatchesSettingPieceByPiece) {
  struct Rig {
    GameObject* base;
    Transform *hips, *spine, *arm, *hand, *loose;
  };
  auto build = [](const char* name) {
    GameObject* base = GameObject::Create(name);
    // A moved, turned and scaled base makes a mix-up of local and world values show in the
    // results.
    base->transform().SetPosition({3, 1, -2});
    base->transform().SetEulerAngles({0, 40, 10});
    base->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    Rig r{base, nullptr, nullptr, nullptr, nullptr, nullptr};
    // The chain runs hips, spine, arm, hand, each under the one before.
    r.hips = &GameObject::Create("hips", &base->transform())->transform();
    r.spine = &GameObject::Create("spine", r.hips)->transform();
    r.arm = &GameObject::Create("arm", r.spine)->transform();
    r.hand = &GameObject::Create("hand", r.arm)->transform();
    r.loose = &GameObject::Create("loose", &base->transform())->transform();  // not under the hips
    r.spine->SetLocalPosition({0, 0.3f, 0});
    r.arm->SetLocalPosition({0.3f, 0.2f, 0});
    r.hand->SetLocalPosition({0, -0.5f, 0});
    return r;
  };
  const glm::quat turns[] = {
      glm::angleAxis(0.3f, glm::vec3(1, 0, 0)), glm::angleAxis(-0.2f, glm::vec3(0, 0, 1)),
      glm::angleAxis(1.1f, glm::vec3(0, 1, 0)), glm::angleAxis(0.5f, glm::vec3(1, 0, 0))};
  // Two equal rigs in the same place: one is posed in single calls, the other piece by piece, and
  // the results must agree.
  Rig one = build("one"), each = build("each");
  const uint64_t handBefore = one.hand->version(), looseBefore = one.loose->version();
  // Matched by index with turns, so hips take the first and loose the last. The hand is left out
  // and has to follow the arm. loose is listed although it is not under the hips, so updating what
  // lies below the hips would not reach it.
  Transform* parts[] = {one.hips, one.spine, one.arm, one.loose};
  one.hips->SetLocalPose({0, 0.9f, 0.1f}, parts, turns);
  each.hips->SetLocalRotation(turns[0]);
  each.spine->SetLocalRotation(turns[1]);
  each.arm->SetLocalRotation(turns[2]);
  each.loose->SetLocalRotation(turns[3]);
  // Set last here, after the rotations; local position and rotation are independent, so the order
  // does not alter the result.
  each.hips->SetLocalPosition({0, 0.9f, 0.1f});
  EXPECT_NE(one.hand->version(), handBefore);
  EXPECT_NE(one.loose->version(), looseBefore);
  for (auto [a, b] : {std::pair{one.hand, each.hand}, std::pair{one.loose, each.loose}}) {
    EXPECT_TRUE(Near(a->position(), b->position())) << a->name();
    // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
    // half the angle between them, so this limit allows about half a degree.
    EXPECT_GT(std::abs(glm::dot(a->rotation(), b->rotation())), 0.99999f) << a->name();
  }

  // The world setter of both at once, under a turned and scaled parent.
  const glm::vec3 at(-4, 2, 7);
  const glm::quat facing = glm::angleAxis(2.0f, glm::normalize(glm::vec3(0.2f, 1, 0)));
  const uint64_t before = one.hand->version();
  // Checked through the hand as well, whose pose is right only if the arm's local rotation was
  // derived correctly from the world one.
  one.arm->SetPositionAndRotation(at, facing);
  each.arm->SetPosition(at);
  each.arm->SetRotation(facing);
  EXPECT_NE(one.hand->version(), before);
  EXPECT_TRUE(Near(one.arm->position(), at));
  EXPECT_TRUE(Near(one.hand->position(), each.hand->position()));
  EXPECT_GT(std::abs(glm::dot(one.hand->rotation(), each.hand->rotation())), 0.99999f);
}

TEST_F(Transforms, ReparentUnderInactiveParentDisablesAndBackEnables) {
  struct Probe : Behaviour {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
  };
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  GameObject* item = GameObject::Create("item");
  auto* p = item->AddComponent<Probe>();
  // The item's own active flag is never touched. It goes off because its new parent is off, and
  // comes back on when it becomes a root again.
  item->transform().SetParent(&off->transform());
  EXPECT_EQ(p->disables, 1);
  item->transform().SetParent(nullptr);
  // The first enable came when the component was added, the second from leaving the inactive
  // parent.
  EXPECT_EQ(p->enables, 2);
}

}  // namespace
