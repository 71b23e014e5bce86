/*
 * Plays the demo city scene through simulated keys and stepped time, then measures what moved and
 * what did not. The tests share one pattern: load the scene, step at least one frame, look objects
 * up by name or type, drive the input, and compare positions or flags. Positions are compared with
 * tolerances, since the simulation runs between the readings. Key states are set by hand and stay
 * set across steps, so a pressed key is also released by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "content/city/CityBuilder.h"
#include "content/shared/PhotoSpots.h"
#include "content/vehicles/CarLights.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Prefs.h"
#include "kit/vehicles/CarController.h"
#include "tests/support/GameFixture.h"

namespace {

// The free-play stand-in is playable: hold the throttle and the car drives off, the camera behind it.
TEST(DemoDriveTest, HoldingThrottleDrivesTheCarAndTheCameraFollows) {
  testing_support::GameFixtureOptions options;
  options.startScene = "RivexGamePlay";
  testing_support::GameFixture game(options);
  engine::Harness& h = game.h();
  ASSERT_EQ(h.activeSceneName(), "RivexGamePlay");
  h.Step();
  engine::GameObject* car = h.Find("PlayerCar");
  engine::GameObject* camera = h.Find("FollowCamera");
  ASSERT_NE(car, nullptr);
  ASSERT_NE(camera, nullptr);
  // Copied by value before the throttle goes down, because the transform it is read from changes
  // with the drive.
  const glm::vec3 start = car->transform().position();

  engine::Input::SetKey(engine::Key::W, true);
  h.StepSeconds(4);
  engine::Input::SetKey(engine::Key::W, false);

  // Speed alone could come from a car that spins on the spot, so the distance from the start is
  // checked as well. The camera bound then shows that it came along and was not left behind.
  EXPECT_GT(car->GetComponent<kit::CarController>()->speed(), 10.0f);
  EXPECT_GT(glm::length(car->transform().position() - start), 5.0f);
  EXPECT_LT(glm::length(camera->transform().position() - car->transform().position()), 20.0f);
  engine::Transform* body = car->transform().Find("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->gameObject().GetComponent<engine::MeshRenderer>()->isVisible());
  EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Error), 0) << h.log().Dump();
}

// The start street is dressed, and its dressing stays put: parked vehicles neither roll nor sink,
// people stand on the sidewalk, the helicopter sits on its pad.
TEST(DemoDriveTest, TheStartStreetIsDressedAndItsDressingStaysPut) {
  testing_support::GameFixtureOptions options;
  options.startScene = "RivexGamePlay";
  testing_support::GameFixture game(options);
  engine::Harness& h = game.h();
  h.Step();
  // Holds the positions after the first frame, so the later check measures drift from there and
  // not from where the builder put things.
  std::vector<std::pair<engine::GameObject*, glm::vec3>> placed;
  for (kit::CarController* car : engine::GameObject::FindObjectsOfType<kit::CarController>()) {
    engine::GameObject* go = &car->gameObject();
    // The player's car carries a CarController too, so the name filter is what keeps it out of the
    // count of 3.
    if (go->name() == "ParkedCar") placed.emplace_back(go, go->transform().position());
  }
  EXPECT_EQ(placed.size(), 3u);
  for (const char* name : {"Bike", "Helicopter"}) {
    engine::GameObject* go = h.Find(name);
    ASSERT_NE(go, nullptr) << name;
    placed.emplace_back(go, go->transform().position());
  }
  std::vector<engine::GameObject*> people;
  for (engine::Animator* animator : engine::GameObject::FindObjectsOfType<engine::Animator>()) {
    // The animator sits on a child object, and the person's name and standing position belong to
    // the parent. An animator without a parent, or under another name, is passed over.
    engine::Transform* root = animator->gameObject().transform().parent();
    if (root && (root->gameObject().name() == "Pedestrian" || root->gameObject().name() == "PoliceOfficer"))
      people.push_back(&root->gameObject());
  }
  EXPECT_EQ(people.size(), 11u);

  h.StepSeconds(3);
  for (const auto& [go, start] : placed) {
    // The length covers all three axes, so rolling 0.6 sideways fails just as sinking 0.6 does.
    EXPECT_LT(glm::length(go->transform().position() - start), 0.5f) << go->name();
  }
  for (engine::GameObject* person : people) {
    const glm::vec3 at = person->transform().position();
    // The absolute value covers both sides of a street centred on x 0: a person at -7 passes, one
    // at 3 fails. The height check that follows leaves 0.01 around the 0.15 of the sidewalk.
    EXPECT_GT(std::abs(at.x), 6.4f) << "a person stands in the main street at x " << at.x;
    EXPECT_NEAR(at.y, 0.15f, 0.01f);
  }
  EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Error), 0) << h.log().Dump();
}

// The stored environment choice dresses the city: 0 the summer day, 1 the snow city, anything else
// the night, with its windows and car lamps lit.
TEST(DemoDriveTest, TheStoredEnvironmentChoiceDressesTheCity) {
  testing_support::GameFixture game;
  engine::Harness& h = game.h();
  // The 7 stands for an out-of-range choice, which must fall through to the night just like 2.
  for (const auto& [stored, style] :
       {std::pair{0, content::city::CityStyle::Normal}, std::pair{1, content::city::CityStyle::Snow},
        std::pair{2, content::city::CityStyle::Night}, std::pair{7, content::city::CityStyle::Night}}) {
    // Stored before the load because the style is settled while the scene is built: the map is
    // checked right after LoadScene, before any frame has run.
    engine::Prefs::SetInt("SelectedEnvIndex", stored);
    ASSERT_TRUE(h.LoadScene("RivexGamePlay"));
    const auto* map = engine::GameObject::FindObjectOfType<content::city::CityMap>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->style, style) << "stored " << stored;
    const bool night = style == content::city::CityStyle::Night;
    EXPECT_EQ(map->night, night) << "stored " << stored;
    h.Step();
    auto* car = h.Find("PlayerCar");
    ASSERT_NE(car, nullptr);
    // One comparison checks both directions: lamps on at night, and off for the day and snow
    // cities.
    EXPECT_EQ(car->GetComponent<content::vehicles::CarLights>()->headlightsOn(), night)
        << "stored " << stored;
  }
}

// The photo mode: each key puts the camera at its viewpoint and leaves it there while the car moves
// on; F5 gives it back to the car; F9 turns the city between day and night.
TEST(DemoDriveTest, PhotoModeKeysPlaceTheCameraAndSwitchTheNight) {
  testing_support::GameFixtureOptions options;
  options.startScene = "RivexGamePlay";
  testing_support::GameFixture game(options);
  engine::Harness& h = game.h();
  h.Step();
  auto* photo = engine::GameObject::FindObjectOfType<content::PhotoSpots>();
  ASSERT_NE(photo, nullptr);
  ASSERT_EQ(photo->spots.size(), 3u);
  engine::GameObject* camera = h.Find("FollowCamera");
  // One frame with the key down and one with it up, so that the next tap counts as a new press.
  // The two F9 taps further down depend on this.
  const auto tap = [&h](engine::Key k) {
    engine::Input::SetKey(k, true);
    h.Step();
    engine::Input::SetKey(k, false);
    h.Step();
  };
  const engine::Key keys[] = {engine::Key::F6, engine::Key::F7, engine::Key::F8};
  for (int i = 0; i < 3; ++i) {
    tap(keys[i]);
    // Gives a camera that still follows the car half a second to drift away, which the tolerance
    // of a thousandth would then catch.
    h.StepSeconds(0.5);
    EXPECT_EQ(photo->shown(), i);
    EXPECT_LT(glm::distance(camera->transform().position(), photo->spots[static_cast<size_t>(i)].from), 1e-3f)
        << i;
  }
  tap(engine::Key::F5);
  h.StepSeconds(1);
  // shown() is the index of the viewpoint in use, 0 to 2 for F6 to F8, and -1 once the camera is
  // back with the car.
  EXPECT_EQ(photo->shown(), -1);
  EXPECT_LT(glm::distance(camera->transform().position(), h.Find("PlayerCar")->transform().position()),
            20.0f);

  // The pointer is kept across both F9 taps, so the switch has to change this map in place and not
  // build another.
  const auto* map = engine::GameObject::FindObjectOfType<content::city::CityMap>();
  EXPECT_FALSE(map->night);
  tap(engine::Key::F9);
  EXPECT_TRUE(map->night);
  EXPECT_TRUE(h.Find("PlayerCar")->GetComponent<content::vehicles::CarLights>()->headlightsOn());
  tap(engine::Key::F9);
  EXPECT_FALSE(map->night);
  EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Error), 0) << h.log().Dump();
}

}  // namespace
