/*
 * Turns crimes into stars and into a larger police budget. Events raise a counter, and at set
 * values they call an escalation step, which swaps the template lists and raises the caps that the
 * police spawner reads. Update then watches the spawner's last created character and closes a wave
 * of officers once it has arrived, using the temp and temp1 flags to do so once per wave. Counters
 * are not lowered here, apart from the gang ones; the despawner resets the pedestrian and police
 * counters.
 */
#include "game/police/GameController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "game/player/Game_Manager.h"
#include "game/police/AIContollerPolice.h"
#include "kit/character/CharacterDeath.h"
#include "kit/traffic/TrafficSpawner.h"

namespace game {

namespace {

using Slot = engine::InstanceSlot<GameController>;

bool NameHas(const engine::GameObject& go, std::string_view part) {
  return go.name().find(part) != std::string::npos;
}

}  // namespace

GameController* GameController::Instance() { return Slot::Get(); }

void GameController::Awake() { Slot::Set(this); }

void GameController::Start() {
  Game_Manager* gm = Game_Manager::Instance();
  engine::GameObject* player = gm ? gm->Player.get() : nullptr;
  auto* death = player ? player->GetComponent<kit::CharacterDeath>() : nullptr;
  // The listener captures this, so its subscription is kept as a member of the same controller.
  // With no manager, player or death component, nothing is subscribed.
  if (death)
    playerDeath_ = death->onDead.AddScopedListener([this](const kit::DamageInfo&) { OnPlayerDead(); });
}

void GameController::ShowStars(int first, int last, bool on) {
  for (int i = first; i <= last; ++i) {
    // Must come before the index below, where star 0 would turn into a huge unsigned index.
    if (i < 1 || i > kStars) continue;
    if (engine::GameObject* star = Star[static_cast<size_t>(i - 1)].get()) star->SetActive(on);
  }
}

int GameController::starsShown() const {
  int shown = 0;
  for (const auto& star : Star) {
    if (star && star->activeSelf()) ++shown;
  }
  return shown;
}

// Marks the wave as pending even when there is no police budget. The cap is raised by one on top
// of its present value, and CloseWave takes it back to 0.
void GameController::HumanController() {
  temp = true;
  if (counter == 2) ShowStars(1, 1, true);
  AIContollerPolice* police = AIContollerPolice::Instance();
  if (!police) return;
  police->humansTemplates = humanPoliceMele;
  police->maxHumans += 1;
}

void GameController::PoliceShooter() {
  engine::Log::Error("PoliceSHooter");
  temp1 = true;
  // Compares with exactly 1, so the stars light on the first police event only, while the cap
  // rises by 3 on each call.
  if (policeCounter == 1) ShowStars(1, 2, true);
  AIContollerPolice* police = AIContollerPolice::Instance();
  if (!police) return;
  police->humansTemplates = humanPoliceShooter;
  engine::Log::Error("PoliceSHooter1");
  police->maxHumans += 3;
}

void GameController::VehiclePolice() {
  AIContollerPolice* police = AIContollerPolice::Instance();
  // The officers' list is swapped before cars are allowed, so this step brings vehicles and no
  // further characters from the earlier list.
  if (police) police->humansTemplates = humanSimpleEmpty;
  if (policeCounter >= 2 && policeCounter <= 5) ShowStars(1, kStars, true);
  if (!police) return;
  police->vehiclesTemplates = policeVehicles;
  // Adds a car only from a cap of 0 or 1, so repeated calls stop at 2. VehiclePoliceExtra has no
  // such limit.
  if (police->maxVehicles <= 1) police->maxVehicles += 1;
}

void GameController::VehiclePoliceExtra() {
  ++policeVehicleCounter;
  AIContollerPolice* police = AIContollerPolice::Instance();
  if (!police) return;
  police->humansTemplates = humanSimpleEmpty;
  police->vehiclesTemplates = policeVehicles;
  police->maxVehicles += 3;
}

void GameController::Gangsters() {
  if (AIContollerPolice* police = AIContollerPolice::Instance()) {
    police->vehiclesTemplates = gangsterVehicle;
    police->maxVehicles += 1;
  }
}

void GameController::GangstersBoss() {
  if (AIContollerPolice* police = AIContollerPolice::Instance()) {
    police->vehiclesTemplates = gangsterBossVehicle;
    police->maxVehicles += 1;
  }
}

// Only the icons change; the counters, caps and template lists keep their values.
void GameController::OnPlayerDead() { ShowStars(1, kStars, false); }

void GameController::PedestrianHit() {
  ++counter;
  // An exact match makes this a single step: the third and later hits only count, until the
  // despawner puts the counter back to 0.
  if (counter == 2) HumanController();
}

void GameController::InCounter() {
  ++counter;
  engine::Log::Error("in Counter");
  if (counter == 2) HumanController();
}

void GameController::PoliceHit() {
  ++policeCounter;
  // Holds from the first hit on, so two hits before the wave closes raise the character cap by 6.
  if (policeCounter >= 1) PoliceShooter();
}

void GameController::PoliceDown() {
  ++policeCounter;
  AIContollerPolice* police = AIContollerPolice::Instance();
  // Hits and downs share policeCounter, so one hit followed by one officer down already reaches 2.
  // Once the car cap is above 1, further downs only count.
  if (policeCounter >= 2 && police && police->maxVehicles <= 1) {
    engine::Log::Error("Vehicles Spawn");
    VehiclePolice();
  }
}

void GameController::GangEvent() {
  ++gangsterCounter;
  // Each gang event from the first adds one to the car cap; boss events do so from the second.
  // GangReset clears the counters but leaves the cap as it is.
  if (gangsterCounter >= 1) Gangsters();
}

void GameController::GangBossEvent() {
  ++gangsterDonCounter;
  if (gangsterDonCounter >= 2) GangstersBoss();
}

void GameController::GangReset() {
  gangsterCounter = 0;
  gangsterDonCounter = 0;
}

void GameController::CallPoliceCars() {
  // Lifts the counter so that PoliceDown reaches its threshold of 2, without lowering a higher
  // one. From a counter and car cap of 0, PoliceDown makes them 2 and 1 and lights the stars, then
  // the extra wave brings the cap to 4.
  policeCounter = std::max(policeCounter, 1);
  PoliceDown();
  VehiclePoliceExtra();
}

void GameController::Update() {
  if (engine::Input::GetKeyDown(engine::Key::F4)) CallPoliceCars();
  CloseWave();
}

void GameController::CloseWave() {
  AIContollerPolice* police = AIContollerPolice::Instance();
  kit::TrafficSpawner* spawner = police ? police->trafficSpawner() : nullptr;
  engine::GameObject* last = spawner ? spawner->lastCreatedCharacter() : nullptr;
  if (!last) return;
  // The last created character stays the same over many frames, so the flag is what stops this
  // from zeroing the cap again after a later step has raised it.
  if (NameHas(*last, "AI_MelePolice") && temp) {
    temp = false;
    police->maxHumans = 0;
    police->humansTemplates = humanSimpleEmpty;
  }
  // More than two police must have been created, so the wave closes at three, matching the 3 that
  // PoliceShooter adds. Closing stops new officers; those already out remain.
  if (NameHas(*last, "AIPoliceManBlue") && temp1 && spawner->policeCreated() > 2) {
    engine::Log::Error("PoliceSHooter2");
    temp1 = false;
    police->maxHumans = 0;
    police->humansTemplates = humanSimpleEmpty;
  }
}

}  // namespace game
