#pragma once
// Free play started as the game starts it (start-up, then "RivexGamePlay"), with the controller
// and the player at hand.

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/player/DriveVehicle.h"
#include "game/player/Game_Manager.h"
#include "kit/character/Health.h"
#include "tests/support/GameFixture.h"

namespace freeplay_test {

struct FreePlayGame {
  testing_support::GameFixture game;

  FreePlayGame() {
    game.h().StepSeconds(0.5);
    engine::SceneManager::LoadScene("RivexGamePlay");
    game.h().Step(2);
  }
  engine::Harness& h() { return game.h(); }
  game::Game_Manager& gm() { return *game::Game_Manager::Instance(); }
  engine::GameObject& player() { return *gm().Player; }
  kit::Health& health() { return *player().GetComponent<kit::Health>(); }
  bool Shown(std::string_view name) {
    engine::GameObject* go = engine::GameObject::FindIncludingInactive(name);
    return go && go->activeInHierarchy();
  }
  game::DriveVehicle& drive() { return *game::DriveVehicle::Instance(); }
  bool OnFoot() { return !drive().gettingOnCar && !drive().gettingOnBike; }
  // Climbing in or out takes the clips' time: a few seconds of play.
  bool StepUntilOnFoot() {
    return h().StepUntil([&] { return OnFoot(); }, 1200);
  }
  bool StepUntilSeated() {
    return h().StepUntil(
        [&] {
          return drive().playerCarStatus == game::PlayerCarStatus::Sit ||
                 drive().playerBikeStatus == game::PlayerBikeStatus::Sit;
        },
        1800);
  }
  // Out of the start car and standing beside it, as after tapping the get-out button.
  bool LeaveStartCar() {
    game::Game_Manager::driving = false;
    return StepUntilOnFoot();
  }
  // With no network filled, every interstitial asked for ends in this line.
  int Interstitials() { return game.log().Count("No ads available."); }
};

}  // namespace freeplay_test
