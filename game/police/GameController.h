#pragma once
// The wanted level of free play, shown as up to five stars: pedestrian hits bring one melee
// officer (star 1), attacks on police bring armed officers (stars 1-2), police down while the car
// cap is low brings police cars (all five stars). Each step rewrites the police budget's template
// lists and caps; each frame a pending wave is closed once its first officers exist. The stars go
// out only when far, unseen police are despawned, or on the player's death.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace game {

class GameController : public engine::Behaviour {
 public:
  static constexpr int kStars = 5;

  // Set when created; reads empty once the controller's object is gone.
  static GameController* Instance();

  // Star icons 1 to 5 on the HUD (index 0 is star 1).
  std::array<engine::Ref<engine::GameObject>, kStars> Star;
  std::vector<std::string> humanPoliceMele;
  std::vector<std::string> humanPoliceShooter;
  std::vector<std::string> humanSimpleEmpty;
  std::vector<std::string> policeVehicles;
  std::vector<std::string> gangsterVehicle, gangsterBossVehicle;

  int counter = 0;        // pedestrian hits
  int policeCounter = 0;  // police hits and police down
  int gangsterCounter = 0, gangsterDonCounter = 0;
  int policeVehicleCounter = 0;
  bool temp = false;   // a melee wave is pending
  bool temp1 = false;  // a shooter wave is pending

  // Scene data the wanted level carries but does not read.
  engine::Ref<engine::GameObject> controlPanel, wastedPanel, failedPanel, VehicleEmpty;
  int spawningCounter = 0;

  // --- Escalation steps. ---
  void HumanController();
  void PoliceShooter();
  void VehiclePolice();
  void VehiclePoliceExtra();
  void Gangsters();
  void GangstersBoss();
  // Hides all five stars.
  void OnPlayerDead();

  // --- Escalation events: each changes its counter, then may take a step. ---
  void PedestrianHit();
  // The AI characters' variant of the pedestrian hit, bound in scene data; logs "in Counter".
  void InCounter();
  void PoliceHit();
  void PoliceDown();
  void GangEvent();
  void GangBossEvent();
  void GangReset();

  // Stars `first`..`last` (1-based, inclusive) on or off; a missing icon is skipped.
  void ShowStars(int first, int last, bool on);
  // How many star icons are showing.
  int starsShown() const;
  // The developer's F4 (for watching chases in a window or a script): five stars and four police
  // cars at once, as after two police down and an extra wave.
  void CallPoliceCars();

  void Awake() override;
  // Listens for the free-play player's death (the player's CharacterDeath).
  void Start() override;
  void Update() override;

 private:
  void CloseWave();

  engine::Subscription playerDeath_;
};

}  // namespace game
