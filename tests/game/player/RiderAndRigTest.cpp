/*
 * Checks four small player components, each in a scene built by hand on a bare engine harness
 * rather than in the loaded game. Every test creates its objects, wires the component under test,
 * steps the harness and reads the result from transforms, the animator or the component's own
 * fields. Input and speeds have to be set before the step that is to see them, so most checks
 * follow a Step directly.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/AnimController.h"
#include "game/player/BikeHandler.h"
#include "game/player/DronePropelers.h"
#include "game/player/OnDrag.h"
#include "kit/flight/DroneFlight.h"

namespace {

using engine::GameObject;

// The state names must match the ones the tests expect as cross-fade targets. Parked is the start
// state and no case's target, so an animator still in Parked shows that no fade was asked for.
std::shared_ptr<const engine::AnimatorController> RiderStates() {
  auto c = std::make_shared<engine::AnimatorController>();
  engine::AnimatorLayerDef& base = c->AddLayer("Base");
  base.defaultState = "Parked";
  for (const char* s : {"Parked", "Idle", "acc", "InSpeed", "InSpeedCont", "RightTurn", "LeftTurn"})
    base.AddState(s, 1.0f);
  return c;
}

// A bike rolling forwards at speed v, leaning by roll z, with the rider's animator on a child.
struct Rider {
  // The harness comes first because the world and the animation system are installed into its
  // engine; members are built in this order and destroyed in reverse.
  engine::Harness h;
  engine::PhysicsWorld& world = engine::PhysicsWorld::Install(h.engine());
  engine::AnimatorSystem* animation = engine::AnimatorSystem::Install(h.engine());
  engine::LogCapture log;
  engine::Animator* anim = nullptr;

  Rider(float v, float z) {
    GameObject* bike = GameObject::Create("Bike");
    bike->transform().SetEulerAngles({0, 0, z});
    auto* body = bike->AddComponent<engine::Rigidbody>();
    // With gravity off and rotation frozen, the step sees exactly the speed and roll that were
    // passed in.
    body->SetUseGravity(false);
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    // The animator ends up two levels below the bike, and its AnimController is handed no
    // reference to the body that carries speed and lean.
    GameObject* model =
        GameObject::Create("RiderModel", &GameObject::Create("Seat", &bike->transform())->transform());
    anim = model->AddComponent<engine::Animator>();
    anim->SetController(RiderStates());
    model->AddComponent<game::AnimController>();
    body->SetVelocity({0, 0, v});
    // Drops whatever the setup logged, so the captured lines belong to the single step below.
    log.Clear();
    h.Step();
  }
};

// Speed bands first, then the lean, which wins and scrubs the turn clip; the bounds are strict.
TEST(AnimControllerTest, SpeedAndLeanPickTheRidersClip) {
  struct Case {
    float v, z;
    const char* state;  // the cross-fade asked for; "" when none
    std::vector<std::string> logs;
    float turnTime = -1;  // normalized start of a turn clip
  };
  // Roll is read as 0 to 360, so 300 is a 60 degree lean to the other side. RightTurn's start
  // counts down from 359 and LeftTurn's up from 1, both over 30: 300 gives 59 / 30 = 1.967, 30
  // gives 29 / 30 = 0.967. The row with speed 3 and roll 300 logs both lines, yet only the turn is
  // left as the target.
  const Case cases[] = {
      {0, 0, "Idle", {}},
      {3, 0, "acc", {"Acce"}},
      {7, 0, "InSpeed", {"inspeed"}},
      {3, 300, "RightTurn", {"Acce", "RightTurn"}, (359 - 300) / 30.0f},
      {0, 30, "LeftTurn", {"LeftTurn"}, 29 / 30.0f},
      {12, 0.5f, "InSpeedCont", {}},
      {12, 359.5f, "InSpeedCont", {}},
      {1, 0, "", {}},         // exactly 1: neither idle nor accelerating
      {5, 89, "", {}},        // exactly 5, exactly 89
      {10, 0.5f, "", {}},     // cruising needs more than 10
      {12, 359.95f, "", {}},  // upright past 359.9 is no band
  };
  for (const Case& c : cases) {
    // A new rider for each case, so no fade or log line carries over from the previous one.
    Rider r(c.v, c.z);
    const std::string at = "v=" + std::to_string(c.v) + " z=" + std::to_string(c.z);
    // After one step the fade is still under way, so the requested clip is the next state, not the
    // current one.
    const engine::AnimatorStateInfo next = r.anim->GetNextAnimatorStateInfo(0);
    if (*c.state == '\0') {
      EXPECT_TRUE(next.name.empty()) << at << " -> " << next.name;
      EXPECT_TRUE(r.anim->GetCurrentAnimatorStateInfo(0).IsName("Parked")) << at;
    } else {
      EXPECT_TRUE(next.IsName(c.state)) << at << " -> " << next.name;
    }
    std::vector<std::string> logged;
    for (const auto& line : r.log.Lines()) {
      if (line.level == engine::LogLevel::Info) logged.push_back(line.text);
    }
    // Compares the whole list, so a missing, repeated or reordered line fails too.
    EXPECT_EQ(logged, c.logs) << at;
    if (c.turnTime >= 0) {
      EXPECT_NEAR(next.normalizedTime, c.turnTime, 0.03f) << at;
    }
  }
}

// The hands land on the grips with the grips' turn; a side without its grip stays as it was.
TEST(BikeHandlerTest, HandsEndOnTheirGrips) {
  engine::Harness h;
  auto make = [](const char* name, glm::vec3 at, glm::vec3 euler) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->transform().SetEulerAngles(euler);
    return go;
  };
  GameObject* bar = make("Bar", {0, 1, 0.6f}, {0, 15, 0});
  GameObject* leftGrip = make("LeftGrip", {-0.35f, 0, 0}, {0, 0, 10});
  // False keeps the local values, so the grip's numbers become offsets from the bar and it turns
  // with the bar. The right grip has no parent and is placed in world space.
  leftGrip->transform().SetParent(&bar->transform(), false);
  GameObject* rightGrip = make("RightGrip", {0.35f, 1, 0.6f}, {5, 15, -10});
  GameObject* leftHand = make("LeftHand", {-0.5f, 1.2f, 0.2f}, {40, 0, 80});
  GameObject* rightHand = make("RightHand", {0.5f, 1.2f, 0.2f}, {-30, 20, 0});
  auto* handler = GameObject::Create("Rider")->AddComponent<game::BikeHandler>();
  handler->leftHandle = leftGrip;
  handler->rightHandle = rightGrip;
  handler->leftHand = leftHand;
  handler->rightHand = rightHand;
  // Moves the left grip after the wiring, so its hand has to follow the pose of this frame and not
  // the earlier one.
  bar->transform().SetEulerAngles({0, -20, 0});  // steering before the frame
  h.Step();
  for (auto [grip, hand] : {std::pair{leftGrip, leftHand}, std::pair{rightGrip, rightHand}}) {
    EXPECT_NEAR(glm::distance(hand->transform().position(), grip->transform().position()), 0.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(hand->transform().rotation(), grip->transform().rotation())), 1.0f, 1e-5f);
  }

  handler->rightHandle = engine::Ref<GameObject>();
  // Puts the hand away from the grip, so any further following would show.
  rightHand->transform().SetPosition({2, 2, 2});
  h.Step();
  EXPECT_EQ(rightHand->transform().position(), glm::vec3(2, 2, 2));
}

// Dragged past the screen's edge, the object stops with all of it still on screen; a press
// beside the object drags nothing.
TEST(OnDragTest, DragFollowsThePointerInsideTheScreen) {
  engine::Harness h;
  GameObject* eye = GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  auto* cam = eye->AddComponent<engine::Camera>();
  // Half the view's height, so the screen spans -5 to 5 vertically and its half width is 5 times
  // the aspect ratio.
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(5);
  eye->transform().SetPosition({0, 0, -10});
  GameObject* box = GameObject::Create("Badge");
  box->AddComponent<engine::MeshRenderer>(engine::Mesh::Box({2, 1, 1}),
                                          engine::Material::CreateLit({1, 1, 1, 1}));
  auto* drag = box->AddComponent<game::OnDrag>();
  h.Step();
  const float w = static_cast<float>(engine::Display::width());
  const float hgt = static_cast<float>(engine::Display::height());
  const float halfWidth = 5.0f * w / hgt;
  EXPECT_NEAR(std::abs(drag->screenBounds.x), halfWidth, 1e-3f);
  EXPECT_NEAR(drag->objectSize.x, 1.0f, 1e-4f);

  // Leaves the button held, so moving the pointer afterwards is a drag until the button is
  // released.
  auto press = [&](glm::vec2 at) {
    engine::Input::SetMousePosition(at);
    engine::Input::SetMouseButton(0, true);
    h.Step();
  };
  // One world unit is hgt / 10 pixels and the badge reaches one unit from the centre, so 200
  // pixels misses it on displays under 2000 pixels high.
  press({w * 0.5f + 200, hgt * 0.5f});  // beside the badge
  engine::Input::SetMousePosition({w * 0.9f, hgt * 0.9f});
  h.Step();
  EXPECT_FALSE(drag->dragging());
  EXPECT_EQ(box->transform().position(), glm::vec3(0));
  engine::Input::SetMouseButton(0, false);
  h.Step();

  press({w * 0.5f, hgt * 0.5f});
  EXPECT_TRUE(drag->dragging());
  engine::Input::SetMousePosition({w * 0.75f, hgt * 0.5f});
  h.Step();
  EXPECT_NEAR(box->transform().position().x, halfWidth * 0.5f, 1e-3f);
  // Beyond the right and bottom edges. The centre stops half the badge's size short of each: 1
  // from the side, and 0.5 from the bottom, at y = -4.5.
  engine::Input::SetMousePosition({w + 400, -300});
  h.Step();
  EXPECT_NEAR(box->transform().position().x, halfWidth - 1.0f, 1e-3f);
  EXPECT_NEAR(box->transform().position().y, -5.0f + 0.5f, 1e-3f);
  engine::Input::SetMouseButton(0, false);
  h.Step();
  engine::Input::SetMousePosition({0, 0});
  h.Step();
  EXPECT_NEAR(box->transform().position().x, halfWidth - 1.0f, 1e-3f) << "let go: it stays";
}

// Idle speed with the rig switched off, faster with more lift; set up as soon as it is made.
TEST(DronePropelersTest, SpinWithThrottle) {
  engine::HarnessOptions o;
  o.frameTime = 0.02;
  engine::Harness h(o);
  engine::PhysicsWorld::Install(h.engine());
  GameObject* pilot = GameObject::Create("Pilot");
  auto* body = pilot->AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  auto* flight = pilot->AddComponent<kit::DroneFlight>();
  struct Stick : kit::FlightTouchSource {
    kit::FlightInput in;
    kit::FlightInput flight() const override { return in; }
  };
  // The test keeps its own pointer, so it can change the lift after the flight has been given the
  // stick.
  auto stick = std::make_shared<Stick>();
  flight->input.SetTouch(stick);
  // Must come before the rotors are added, since their idle speed is checked without any step in
  // between.
  flight->SetEnabled(false);
  GameObject* pack = GameObject::Create("Pack", &pilot->transform());
  GameObject* blade = GameObject::Create("Blade", &pack->transform());
  auto* rotors = pack->AddComponent<game::DronePropelers>();
  rotors->propellers.emplace_back(&blade->transform());
  EXPECT_EQ(rotors->flight.get(), flight) << "found when created";
  EXPECT_FLOAT_EQ(rotors->baseSpeed(), rotors->idleSpeed);

  flight->SetEnabled(true);
  // Starting from 0, the first pass only asks that the rotors still turn at full descent; each
  // later pass must beat the one before.
  float last = 0;
  for (float lift : {-1.0f, 0.0f, 1.0f}) {
    stick->in.lift = lift;
    h.Step(2);
    EXPECT_GT(rotors->baseSpeed(), last) << lift;
    last = rotors->baseSpeed();
  }
  EXPECT_FLOAT_EQ(last, rotors->maxSpeed);
  const glm::quat before = blade->transform().localRotation();
  h.Step();
  // The dot product is the cosine of half the turn, so below 0.9999 means the blade moved more
  // than about 1.6 degrees in one frame.
  EXPECT_LT(std::abs(glm::dot(before, blade->transform().localRotation())), 0.9999f) << "the blade turns";
}

}  // namespace
