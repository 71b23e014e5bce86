#include <gtest/gtest.h>

#include <memory>

#include "CharacterTestWorld.h"
#include "engine/core/Input.h"

using namespace engine;
using namespace character_test;

namespace {

class Motor : public CharacterWorld {};

// Keys and the touch stick are two ways of giving the same wish: both must move the character the
// same way and as fast (world-relative without a view camera).
TEST_F(Motor, KeysAndTouchMoveItAlike) {
  struct Case {
    const char* what;
    Key key;  // Key::None: use the touch stick
    glm::vec2 stick;
    bool sprint;
    glm::vec3 heading;
  };
  const Case cases[] = {
      {"W", Key::W, {}, false, {0, 0, 1}},       {"stick forward", Key::None, {0, 1}, false, {0, 0, 1}},
      {"D", Key::D, {}, false, {1, 0, 0}},       {"stick right", Key::None, {1, 0}, false, {1, 0, 0}},
      {"shift+S", Key::S, {}, true, {0, 0, -1}}, {"stick back, sprint", Key::None, {0, -1}, true, {0, 0, -1}},
  };
  Floor();
  for (const Case& c : cases) {
    GameObject* go = Player(glm::vec3(0, 0.02f, 0));
    auto* motor = go->GetComponent<kit::CharacterMotor>();
    auto touch = std::make_shared<TouchStub>();
    if (c.key == Key::None) {
      touch->axis = c.stick;
      touch->sprinting = c.sprint;
      go->GetComponent<kit::CharacterInput>()->SetTouchSource(touch);
    } else {
      Input::SetKey(c.key, true);
      Input::SetKey(Key::LeftShift, c.sprint);
    }
    h.Step(10);  // settle and speed up
    const glm::vec3 start = go->transform().position();
    h.Step(50);  // one second at full speed
    const glm::vec3 end = go->transform().position();
    const float speed = c.sprint ? motor->sprintSpeed : motor->walkSpeed;
    EXPECT_NEAR(glm::dot(end - start, c.heading), speed, 0.1f * speed) << c.what;
    EXPECT_LT(Flat(end - start, c.heading * glm::dot(end - start, c.heading)), 0.05f) << c.what;
    EXPECT_NEAR(end.y, 0.0f, 0.05f) << c.what;
    EXPECT_TRUE(motor->isGrounded()) << c.what;
    EXPECT_GT(glm::dot(go->transform().forward(), c.heading), 0.98f) << c.what << ": faces its way";
    EXPECT_EQ(motor->isSprinting(), c.sprint) << c.what;
    Input::SetKey(c.key, false);
    Input::SetKey(Key::LeftShift, false);
    DestroyImmediate(go);
  }
}

TEST_F(Motor, MovesRelativeToTheViewCamera) {
  Floor();
  GameObject* go = Player(glm::vec3(0, 0.02f, 0));
  GameObject* cam = GameObject::Create("Camera");
  cam->transform().SetEulerAngles(glm::vec3(20, 90, 0));  // looking down a little, towards +X
  go->GetComponent<kit::CharacterInput>()->SetViewCamera(&cam->transform());
  Input::SetKey(Key::W, true);
  h.Step(60);
  const glm::vec3 p = go->transform().position();
  EXPECT_GT(p.x, 1.5f);
  EXPECT_NEAR(p.z, 0.0f, 0.05f);
}

// Jumping leaves the ground and lands again; one press or one touch request makes one jump, however
// long it is held or however long the character is left standing afterwards.
TEST_F(Motor, JumpsOncePerRequestAndLands) {
  struct Case {
    const char* what;
    bool touch;
  };
  Floor();
  for (const Case& c : {Case{"Jump button", false}, Case{"touch request", true}}) {
    GameObject* go = Player(glm::vec3(0, 0.02f, 0));
    auto* motor = go->GetComponent<kit::CharacterMotor>();
    int jumps = 0, landings = 0;
    motor->onJumped.AddListener([&] { ++jumps; });
    motor->onLanded.AddListener([&] { ++landings; });
    auto touch = std::make_shared<TouchStub>();
    if (c.touch) go->GetComponent<kit::CharacterInput>()->SetTouchSource(touch);
    h.Step(10);
    ASSERT_TRUE(motor->isGrounded()) << c.what;
    landings = 0;

    if (c.touch) {
      touch->jumpRequests = 1;
    } else {
      Input::SetKey(Key::Space, true);  // and held down throughout
    }
    float peak = 0;
    bool leftGround = false;
    for (int i = 0; i < 150; ++i) {
      h.Step();
      peak = std::max(peak, go->transform().position().y);
      leftGround |= !motor->isGrounded();
    }
    EXPECT_TRUE(leftGround) << c.what;
    EXPECT_GT(peak, 1.0f) << c.what;
    EXPECT_EQ(jumps, 1) << c.what;
    EXPECT_EQ(landings, 1) << c.what;
    EXPECT_TRUE(motor->isGrounded()) << c.what;
    EXPECT_NEAR(go->transform().position().y, 0.0f, 0.05f) << c.what;
    Input::SetKey(Key::Space, false);
    DestroyImmediate(go);
  }
}

// Flight modes take over the ground state: with the check off the character believes what it is told.
TEST_F(Motor, GroundCheckOffTrustsWhatItIsTold) {
  Floor();
  GameObject* go = Player(glm::vec3(0, 0.02f, 0));
  auto* motor = go->GetComponent<kit::CharacterMotor>();
  h.Step(5);
  ASSERT_TRUE(motor->isGrounded());

  motor->SetGroundCheck(false);
  motor->SetGrounded(false);
  motor->Jump();
  h.Step(10);
  EXPECT_FALSE(motor->isGrounded()) << "standing on the floor, yet told it is airborne";
  EXPECT_LT(go->transform().position().y, 0.1f) << "no jump while not grounded";

  // Lifted into the air and told it stands: it may jump from there.
  go->transform().SetPosition(glm::vec3(0, 5, 0));
  motor->SetGrounded(true);
  motor->Jump();
  h.Step(3);
  EXPECT_GT(go->transform().position().y, 5.1f);

  motor->SetGroundCheck(true);
  h.StepUntil([&] { return motor->isGrounded(); }, 300);
  EXPECT_TRUE(motor->isGrounded());
  EXPECT_NEAR(go->transform().position().y, 0.0f, 0.05f);
}

TEST_F(Motor, CameraStatesSwitchByNameAndReset) {
  GameObject* go = Player(glm::vec3(0));
  auto* input = go->GetComponent<kit::CharacterInput>();
  std::vector<std::string> heard;
  input->onCameraStateChanged.AddListener([&](const std::string& s) { heard.push_back(s); });
  EXPECT_EQ(input->cameraState(), "Default");
  EXPECT_TRUE(input->SetCameraState("JetPack"));
  EXPECT_EQ(input->currentCameraState().name, "JetPack");
  EXPECT_FALSE(input->SetCameraState("Underwater"));
  EXPECT_TRUE(h.log().HasFragment("Underwater"));
  EXPECT_EQ(input->cameraState(), "JetPack");
  input->ResetCameraState();
  EXPECT_EQ(input->cameraState(), "Default");
  EXPECT_EQ(heard, (std::vector<std::string>{"JetPack", "Default"}));
}

}  // namespace
