/*
 * Checks how bodies move in fixed steps: landing and sleeping, forces, constraints, drag,
 * kinematic motion, centre of mass and child colliders. Tests place objects, step the harness and
 * compare the result with figures worked out from gravity and step length. On the PhysicsTest
 * fixture one h.Step is one fixed step, so 50 of them make a second. RestTest runs a table of
 * shapes through one test body, while the RigidbodyStepping tests build their own harness to
 * control frame length, install time or repeated runs. Loops that share a world destroy their
 * object before the next case takes its place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PhysicsTestSupport.h"

using namespace physics_test;

namespace {

// The expected values are computed from these two, so they must agree with the gravity and fixed
// step the engine uses by default; no test here changes either.
constexpr float kG = 9.81f;
constexpr float kDt = 0.02f;

// The object is built by a function because the table is set up outside the test; build runs once
// the fixture's world and the floor exist. Shapes that are free to roll leave staysUpright false,
// which skips just the tilt check.
struct RestCase {
  const char* name;
  std::function<GameObject*()> build;  // the falling object, its pivot 3 m up
  float restHeight;                    // of the pivot
  bool staysUpright;
};

class RestTest : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestTest, FallingBodyComesToRestOnStaticFloor) {
  const RestCase& c = GetParam();
  // The case name doubles as a switch: rename the table entry without this string and it would
  // quietly land on the slab instead. Both floors have their surface at y = 0, so rest heights
  // mean the same on either.
  if (std::string(c.name) == "box on a mesh floor") {
    Place("Floor", glm::vec3(0))->AddComponent<MeshCollider>()->SetMesh(FloorMesh(20));
  } else {
    Floor();
  }
  GameObject* go = c.build();
  Rigidbody* body = go->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  // Three seconds, of which the fall takes under one: 2.5 m needs about 0.71 s. The rest is time
  // to settle.
  h.Step(150);
  EXPECT_NEAR(go->transform().position().y, c.restHeight, 0.02f);
  EXPECT_LT(glm::length(body->velocity()), 0.05f);
  if (c.staysUpright) {
    EXPECT_GT(go->transform().up().y, 0.999f);
  }
  // Resting bodies go to sleep; a push wakes them.
  h.Step(150);
  // Sleep is checked after a further three seconds; at the first check the body merely has to be
  // slow.
  EXPECT_TRUE(body->IsSleeping());
  body->AddForce(glm::vec3(0, 3, 0), ForceMode::VelocityChange);
  // The push itself must wake the body, before a step has run.
  EXPECT_FALSE(body->IsSleeping());
  h.Step(5);
  // Five steps at 3 m/s gain 0.3 m and gravity takes back about 0.06, so the rise of about 0.24
  // clears the margin of 0.1.
  EXPECT_GT(go->transform().position().y, c.restHeight + 0.1f);
}

GameObject* Falling(const char* name) { return Place(name, glm::vec3(0, 3, 0)); }

// GoogleTest accepts just letters, digits and underscores in parameter names, and they must be
// unique: "box scaled twice" becomes "box_scaled_twice". Two names that differ only in punctuation
// would clash.
std::string CaseName(const ::testing::TestParamInfo<RestCase>& param) {
  std::string n = param.param.name;
  // std::isalnum is undefined for negative values, which a plain char can hold, hence the cast.
  for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
}

// Rest heights are the distance from the pivot down to the lowest point of the landed shape, as
// the floor is at y = 0.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RestTest,
    ::testing::Values(RestCase{"box",
                               [] {
                                 GameObject* go = Falling("box");
                                 AddBox(go, glm::vec3(1));
                                 AddBody(go);
                                 return go;
                               },
                               0.5f, true},
                      RestCase{"box scaled twice",
                               [] {
                                 GameObject* go = Falling("box");
                                 // The scale applies to the collider too: size 1 becomes 2, so the
                                 // pivot rests at 1.0.
                                 go->transform().SetLocalScale(glm::vec3(2));
                                 AddBox(go, glm::vec3(1));
                                 AddBody(go);
                                 return go;
                               },
                               1.0f, true},
                      RestCase{"box above its pivot",
                               [] {
                                 GameObject* go = Falling("box");
                                 // Raising the box by half its height puts its bottom face level
                                 // with the pivot, so the pivot ends on the floor.
                                 AddBox(go, glm::vec3(1))->SetCenter(glm::vec3(0, 0.5f, 0));
                                 AddBody(go);
                                 return go;
                               },
                               0.0f, true},
                      RestCase{"sphere",
                               [] {
                                 GameObject* go = Falling("sphere");
                                 AddSphere(go, 0.5f);
                                 AddBody(go);
                                 return go;
                               },
                               0.5f, false},
                      RestCase{"capsule lying along x",
                               [] {
                                 GameObject* go = Falling("capsule");
                                 auto* cap = go->AddComponent<CapsuleCollider>();
                                 cap->SetRadius(0.3f);
                                 cap->SetHeight(2);
                                 // Direction 0 lays the capsule along x, so it rests on its side
                                 // at its radius of 0.3. Standing upright, a height of 2 would
                                 // hold the pivot at 1.0.
                                 cap->SetDirection(0);
                                 AddBody(go);
                                 return go;
                               },
                               0.3f, false},
                      RestCase{"mesh hull on a dynamic body",
                               [] {
                                 GameObject* go = Falling("hull");
                                 // CubeMesh takes the half extent, so this is a unit cube and
                                 // rests like the plain box.
                                 go->AddComponent<MeshCollider>()->SetMesh(CubeMesh(0.5f));
                                 AddBody(go);
                                 return go;
                               },
                               0.5f, true},
                      RestCase{"box on a mesh floor",
                               [] {
                                 GameObject* go = Falling("box");
                                 AddBox(go, glm::vec3(1));
                                 AddBody(go);
                                 return go;
                               },
                               0.5f, true},
                      RestCase{"compound of two child boxes",
                               [] {
                                 GameObject* root = Falling("dumbbell");
                                 // The root has no collider of its own and is held up by its
                                 // children alone. They sit evenly on both sides of the pivot,
                                 // which keeps it level.
                                 AddBox(Place("left", glm::vec3(-1, 0, 0), &root->transform()), glm::vec3(1));
                                 AddBox(Place("right", glm::vec3(1, 0, 0), &root->transform()), glm::vec3(1));
                                 AddBody(root, 4);
                                 return root;
                               },
                               0.5f, true}),
    CaseName);

TEST(RigidbodyStepping, FreeFallTakesOneFixedStepPerFixedUpdate) {
  // Frames of 1/60 s against 0.02 s steps: one second is exactly 50 steps of semi-implicit Euler.
  Harness h;
  PhysicsWorld& world = PhysicsWorld::Install(h.engine());
  GameObject* ball = Place("ball", glm::vec3(0, 100, 0));
  AddSphere(ball, 0.5f);
  Rigidbody* body = AddBody(ball);
  h.StepGameSeconds(1.0);
  // The formulas below assume 50 steps, so a wrong count ends the test here. Frames are shorter
  // than a step, which means that some of them run no step.
  ASSERT_EQ(world.stepCount(), 50u);
  const float n = 50;
  // Velocity is updated before position, so step k falls k * g * dt * dt. The sum over 50 steps is
  // 9.81 * 0.0004 * 1275 = 5.003 m, against 4.905 m for the exact parabola; the tolerance tells
  // them apart.
  EXPECT_NEAR(ball->transform().position().y, 100 - kG * kDt * kDt * n * (n + 1) / 2, 1e-3f);
  EXPECT_NEAR(body->velocity().y, -kG * kDt * n, 1e-3f);
}

// Objects are created while no world exists, and Install has to collect them.
TEST(RigidbodyStepping, WorldInstalledLateTakesInWhatIsAlreadyThere) {
  Harness h;
  Floor();
  GameObject* box = Place("box", glm::vec3(0, 2, 0));
  AddBox(box, glm::vec3(1));
  AddBody(box);
  GameObject* off = Place("off", glm::vec3(5, 2, 0));
  AddBox(off, glm::vec3(1));
  AddBody(off)->SetEnabled(false);
  PhysicsWorld& world = PhysicsWorld::Install(h.engine());
  // The disabled body is not counted, but its object's collider is: floor, box and off make three.
  EXPECT_EQ(world.bodyCount(), 1u);
  EXPECT_EQ(world.colliderCount(), 3u);
  h.StepGameSeconds(2);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
  // A second Install on the same engine must return the existing world, not replace it.
  EXPECT_EQ(&PhysicsWorld::Install(h.engine()), &world);
}

// Each run builds and tears down its own harness, so nothing carries over between them. The poses
// are read before the lambda returns, while the objects still exist.
TEST(RigidbodyStepping, SameSceneGivesTheSameResultEveryRun) {
  auto run = [] {
    Harness h;
    PhysicsWorld::Install(h.engine());
    Floor();
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 6; ++i) {
      // Offset, tilted and spinning boxes fall into one another, so a change in the order contacts
      // are solved could show up in the result.
      GameObject* go = Place("box", glm::vec3(0.3f * i, 1 + 1.1f * i, 0.2f * i));
      go->transform().SetEulerAngles(glm::vec3(10.0f * i, 20.0f * i, 5.0f * i));
      AddBox(go, glm::vec3(1));
      AddBody(go)->AddTorque(glm::vec3(0, 1, 0), ForceMode::VelocityChange);
      boxes.push_back(go);
    }
    h.StepGameSeconds(3);
    std::vector<float> out;
    for (GameObject* go : boxes) {
      const glm::vec3 p = go->transform().position();
      const glm::quat q = go->transform().rotation();
      out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return out;
  };
  // Exact float comparison, with no tolerance: three position and four rotation values per box
  // must match bit for bit in effect.
  EXPECT_EQ(run(), run());
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  bool torque;
  float expected;  // velocity (m/s or rad/s) along the pushed axis after one step
};

// Force is divided by mass and multiplied by the step: 10 / 2 * 0.02 = 0.1. Acceleration leaves
// out the mass, Impulse the step, VelocityChange both. For torque the inertia takes the place of
// mass: 2 * (1 + 1) / 12 = 1/3, so dividing by it multiplies by 3.
TEST_F(PhysicsTest, ForceModesChangeVelocityByTheirOwnRule) {
  // A 2 kg unit cube, no gravity, no drag; 10 units along one axis. Its inertia about z is 1/3.
  const ForceCase cases[] = {
      {"force", ForceMode::Force, false, 10.0f / 2 * kDt},
      {"acceleration", ForceMode::Acceleration, false, 10.0f * kDt},
      {"impulse", ForceMode::Impulse, false, 10.0f / 2},
      {"velocity change", ForceMode::VelocityChange, false, 10.0f},
      {"torque force", ForceMode::Force, true, 10.0f * 3 * kDt},
      {"torque acceleration", ForceMode::Acceleration, true, 10.0f * kDt},
      {"torque impulse", ForceMode::Impulse, true, 10.0f * 3},
      {"torque velocity change", ForceMode::VelocityChange, true, 10.0f},
  };
  for (const ForceCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = Place(c.name, glm::vec3(0, 50, 0));
    AddBox(go, glm::vec3(1));
    Rigidbody* body = AddBody(go, 2);
    body->SetUseGravity(false);
    // Drag would eat into the spin, which is checked to a tenth of a percent.
    body->SetAngularDrag(0);
    if (c.torque) {
      body->AddTorque(glm::vec3(0, 0, 10), c.mode);
    } else {
      body->AddForce(glm::vec3(10, 0, 0), c.mode);
    }
    h.Step();
    const glm::vec3 v = c.torque ? body->angularVelocity() : body->velocity();
    const float along = c.torque ? v.z : v.x;
    EXPECT_NEAR(along, c.expected, 1e-3f * c.expected);
    // The whole velocity must lie along the pushed axis, with nothing leaking into the other two.
    EXPECT_NEAR(glm::length(v), std::abs(along), 1e-5f);
    // Forces last one step only; the velocity then stays.
    h.Step();
    // A force that stayed on would double the value here, from 0.1 to 0.2 in the first case.
    EXPECT_NEAR(c.torque ? body->angularVelocity().z : body->velocity().x, c.expected, 1e-3f * c.expected);
    Engine::Get().DestroyImmediate(go);
  }
}

TEST_F(PhysicsTest, ConstraintsFreezeTheChosenAxes) {
  struct Case {
    const char* name;
    RigidbodyConstraints constraints;
    glm::bvec3 linearFree, angularFree;
  };
  const Case cases[] = {
      {"none", RigidbodyConstraints::None, {true, true, true}, {true, true, true}},
      {"position x", RigidbodyConstraints::FreezePositionX, {false, true, true}, {true, true, true}},
      {"rotation y", RigidbodyConstraints::FreezeRotationY, {true, true, true}, {true, false, true}},
      {"all rotation", RigidbodyConstraints::FreezeRotation, {true, true, true}, {false, false, false}},
      {"everything", RigidbodyConstraints::FreezeAll, {false, false, false}, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = Place(c.name, glm::vec3(0, 50, 0));
    AddBox(go, glm::vec3(1));
    Rigidbody* body = AddBody(go);
    body->SetUseGravity(false);
    body->SetConstraints(c.constraints);
    // One push and one twist cover the three axes at once. A free axis moves about 0.1 m in five
    // steps, far above the threshold of 1e-4.
    body->AddForce(glm::vec3(1, 1, 1), ForceMode::VelocityChange);
    body->AddTorque(glm::vec3(1, 1, 1), ForceMode::VelocityChange);
    const glm::vec3 start = go->transform().position();
    h.Step(5);
    const glm::vec3 moved = go->transform().position() - start;
    const glm::vec3 w = body->angularVelocity();
    for (int axis = 0; axis < 3; ++axis) {
      // Comparing two booleans tests both ways: a frozen axis must stay put and a free one must
      // move.
      EXPECT_EQ(std::abs(moved[axis]) > 1e-4f, c.linearFree[axis]) << "axis " << axis;
      EXPECT_EQ(std::abs(w[axis]) > 1e-4f, c.angularFree[axis]) << "axis " << axis;
    }
    Engine::Get().DestroyImmediate(go);
  }
}

TEST_F(PhysicsTest, DragSlowsBodiesPerSecond) {
  struct Case {
    float drag;
    int steps;
  };
  // Worked values from a start of 10: drag 1 leaves about 3.7 after 50 steps; drag 5 leaves about
  // 3.9 after 10 and 0.085 after 50.
  for (const Case& c : {Case{0, 50}, Case{1, 50}, Case{5, 50}, Case{5, 10}}) {
    SCOPED_TRACE(c.drag);
    GameObject* go = Place("drifter", glm::vec3(0, 50, 0));
    AddSphere(go, 0.5f);
    Rigidbody* body = AddBody(go);
    body->SetUseGravity(false);
    body->SetDrag(c.drag);
    body->SetAngularDrag(c.drag);
    body->SetVelocity(glm::vec3(10, 0, 0));
    body->SetAngularVelocity(glm::vec3(0, 10, 0));
    h.Step(c.steps);
    // Each step keeps 1 / (1 + drag * dt) of the velocity.
    const float expected = 10 * std::pow(1 / (1 + c.drag * kDt), static_cast<float>(c.steps));
    // The tolerance scales with the expected value, since a fixed one that suits 10 would say
    // little about 0.085. The small constant covers rounding.
    EXPECT_NEAR(body->velocity().x, expected, 0.01f * expected + 1e-4f);
    EXPECT_NEAR(body->angularVelocity().y, expected, 0.01f * expected + 1e-4f);
    Engine::Get().DestroyImmediate(go);
  }
}

TEST_F(PhysicsTest, SleepingCanBeSwitchedOff) {
  Floor();
  for (bool allowed : {true, false}) {
    SCOPED_TRACE(allowed);
    // Placed exactly at rest height, so there is no fall to wait out.
    GameObject* go = Place("box", glm::vec3(0, 0.5f, 0));
    AddBox(go, glm::vec3(1));
    Rigidbody* body = AddBody(go);
    body->SetSleepingAllowed(allowed);
    h.Step(200);
    // The allowed case also shows that 200 steps are enough to fall asleep; without it, staying
    // awake in the other case would prove nothing.
    EXPECT_EQ(body->IsSleeping(), allowed);
    Engine::Get().DestroyImmediate(go);
  }
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAsATeleport) {
  GameObject* go = Place("platform", glm::vec3(0, 0, 0));
  AddBox(go, glm::vec3(2, 0.2f, 2));
  Rigidbody* body = AddBody(go, 1, true);
  for (int i = 1; i <= 5; ++i) {
    // Jumps of 3 m per step would mean 150 m/s if read as motion. Writing the transform has to
    // count as a teleport, so velocity stays zero and the poses match exactly.
    go->transform().SetPosition(glm::vec3(3.0f * i, 1, 0));
    h.Step();
    EXPECT_EQ(body->position(), glm::vec3(3.0f * i, 1, 0));
    EXPECT_EQ(go->transform().position(), glm::vec3(3.0f * i, 1, 0));
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
  }
}

TEST_F(PhysicsTest, KinematicMovePositionPushesWhatIsInTheWay) {
  Floor();
  GameObject* crate = Place("crate", glm::vec3(0, 0.5f, 0));
  AddBox(crate, glm::vec3(1));
  AddBody(crate);
  GameObject* pusher = Place("pusher", glm::vec3(-2, 0.5f, 0));
  // Spans y = 0.1 to 0.9, clear of the floor, so the crate is what it meets.
  AddBox(pusher, glm::vec3(1, 0.8f, 2));
  Rigidbody* body = AddBody(pusher, 1, true);
  pusher->AddComponent<Mover>()->velocity = glm::vec3(2, 0, 0);
  h.Step(100);
  EXPECT_NEAR(pusher->transform().position().x, -2 + 2 * 100 * kDt, 1e-3f);
  // Unlike a teleport, MovePosition gives the body a velocity. Crate and pusher each reach 0.5
  // along x, so their centres should end about 1 apart; the check of 0.9 below allows a little
  // overlap.
  EXPECT_NEAR(body->velocity().x, 2, 1e-3f);
  // The crate was shoved ahead of the pusher, not passed through.
  EXPECT_GT(crate->transform().position().x, pusher->transform().position().x + 0.9f);
}

TEST_F(PhysicsTest, SwitchingKinematicAndBackKeepsThePose) {
  GameObject* go = Place("box", glm::vec3(0, 20, 0));
  AddBox(go, glm::vec3(1));
  Rigidbody* body = AddBody(go);
  body->SetAngularVelocity(glm::vec3(0, 2, 0));
  h.Step(20);
  const glm::vec3 caught = go->transform().position();
  const glm::quat turned = go->transform().rotation();

  body->SetKinematic(true);
  EXPECT_EQ(body->position(), caught);
  // Catching the body drops its fall and spin at once, without waiting for a step.
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
  h.Step(10);
  EXPECT_EQ(go->transform().position(), caught);
  EXPECT_EQ(go->transform().rotation(), turned);

  // Moved while kinematic, it falls from the new place, from rest.
  go->transform().SetPosition(glm::vec3(5, 8, 0));
  // This step lets the body take up the pose written to the transform before it is released.
  h.Step();
  body->SetKinematic(false);
  EXPECT_EQ(body->position(), glm::vec3(5, 8, 0));
  h.Step();
  // One step from rest falls 9.81 * 0.0004, about 0.004 m. Had the earlier fall speed of about 3.9
  // m/s survived, it would drop some 0.08 m more.
  EXPECT_NEAR(go->transform().position().y, 8 - kG * kDt * kDt, 1e-4f);
  EXPECT_NEAR(go->transform().position().x, 5, 1e-5f);
  EXPECT_NEAR(body->velocity().y, -kG * kDt, 1e-4f);

  // Caught again in mid-air: frozen on the spot.
  h.Step(10);
  body->SetKinematic(true);
  const glm::vec3 again = go->transform().position();
  h.Step(10);
  EXPECT_EQ(go->transform().position(), again);

  // A kinematic motion carries over as velocity when the body is let go.
  Mover* mover = go->AddComponent<Mover>();
  mover->velocity = glm::vec3(3, 0, 0);
  h.Step(5);
  // Stopped before the release, so that Mover does not go on steering a body that is now dynamic.
  mover->SetEnabled(false);
  body->SetKinematic(false);
  EXPECT_NEAR(body->velocity().x, 3, 1e-3f);
}

TEST_F(PhysicsTest, CentreOfMassWeighsTheCollidersAndCanBeSet) {
  GameObject* root = Place("hammer", glm::vec3(0, 50, 0));
  AddBox(Place("head", glm::vec3(1, 0, 0), &root->transform()), glm::vec3(2));
  AddBox(Place("handle", glm::vec3(-1, 0, 0), &root->transform()), glm::vec3(1));
  Rigidbody* body = AddBody(root);
  body->SetUseGravity(false);
  // Volumes 8 and 1 at x = +1 and -1.
  EXPECT_NEAR(body->centerOfMass().x, 7.0f / 9.0f, 1e-5f);
  // Equals the local value because the root stands at x = 0, unturned.
  EXPECT_NEAR(body->worldCenterOfMass().x, 7.0f / 9.0f, 1e-5f);

  // A push through the centre of mass only translates; through the pivot it also turns.
  body->AddForceAtPosition(glm::vec3(0, 0, 1), body->worldCenterOfMass(), ForceMode::Impulse);
  h.Step();
  EXPECT_LT(glm::length(body->angularVelocity()), 1e-5f);
  // The first push left no spin, so whatever turns now comes from this one, applied 7/9 to the
  // side of the centre of mass. The pivot is read again because the object has drifted.
  body->AddForceAtPosition(glm::vec3(0, 0, 1), root->transform().position(), ForceMode::Impulse);
  h.Step();
  EXPECT_GT(glm::length(body->angularVelocity()), 0.05f);

  // Moving the centre of mass does not move the object.
  body->SetAngularVelocity(glm::vec3(0.0f));
  // With both velocities cleared, a shift of the pivot in the next step could come only from the
  // new centre of mass.
  body->SetVelocity(glm::vec3(0.0f));
  const glm::vec3 pivot = root->transform().position();
  body->SetCenterOfMass(glm::vec3(0.0f));
  EXPECT_LT(glm::length(body->centerOfMass()), 1e-6f);
  h.Step();
  EXPECT_LT(glm::length(root->transform().position() - pivot), 1e-5f);
}

TEST_F(PhysicsTest, CompoundFollowsItsChildColliders) {
  Floor();
  GameObject* root = Place("cart", glm::vec3(0, 2, 0));
  GameObject* left = Place("left", glm::vec3(-1, 0, 0), &root->transform());
  GameObject* right = Place("right", glm::vec3(1, -1, 0), &root->transform());
  BoxCollider* leftBox = AddBox(left, glm::vec3(1));
  AddBox(right, glm::vec3(1));
  Rigidbody* body = AddBody(root);
  // The collider finds its body on the parent object.
  EXPECT_EQ(leftBox->attachedRigidbody(), body);
  // Without the low right box the cart rests on the left one alone, level.
  right->SetActive(false);
  h.Step(100);
  // Staying level requires the centre of mass to follow the remaining collider. Left at x = 0
  // between the two boxes, it would lie outside the left box's base, -1.5 to -0.5, and the cart
  // would tip.
  EXPECT_NEAR(root->transform().position().y, 0.5f, 0.02f);
  EXPECT_GT(root->transform().up().y, 0.999f);
  // Its collider back on, the cart is lifted by it and tilts.
  right->SetActive(true);
  h.Step(100);
  // The right box comes back 1 below the pivot's height, inside the floor slab, and is pushed out
  // on that side. An up.y of 0.99 is a tilt of about 8 degrees.
  EXPECT_LT(root->transform().up().y, 0.99f);
  // Without a body the children are static colliders where they stand.
  body->SetEnabled(false);
  // Disabling the body detaches its colliders at once, before the next step.
  EXPECT_EQ(leftBox->attachedRigidbody(), nullptr);
  const glm::vec3 frozen = left->transform().position();
  h.Step(20);
  EXPECT_EQ(left->transform().position(), frozen);
}

}  // namespace
