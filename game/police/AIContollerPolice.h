#pragma once
// The police spawn budget of free play: caps, template lists and live counts that the police
// traffic spawner reads before every creation. The wanted level (GameController) rewrites the
// lists and caps as it escalates; the phone's police cheat empties them. Also the developer's
// status overlay (live counts against caps, frame rate) and the R key that reloads the scene.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace kit {
class TrafficBudget;
class TrafficSpawner;
}  // namespace kit

namespace game {

class AIContollerPolice : public engine::Behaviour {
 public:
  // Set when created; reads empty once the controller's object is gone.
  static AIContollerPolice* Instance();

  bool showStatus = true;
  // The escalation expects the scene to start this at 1 or lower.
  int maxVehicles = 10;
  int maxHumans = 0;
  // Resource paths the spawner picks from; replaced as a whole by the escalation steps.
  std::vector<std::string> vehiclesTemplates;
  std::vector<std::string> humansTemplates;
  // Raised by the spawner for each creation, lowered as spawned things go; never below 0.
  int currentVehicles = 0;
  int currentHumans = 0;
  engine::Ref<engine::GameObject> vehicleCamera, playerCamera;
  engine::Ref<engine::Transform> player;  // taken from playerCamera when created

  int frameCount = 0;
  float dt = 0;
  float fps = 0;
  float updateRate = 10;

  // The police traffic spawner that reads this budget (its police-created counter, last created
  // character and player are what the wanted level and the despawners look at).
  engine::Ref<kit::TrafficSpawner> spawner;
  kit::TrafficSpawner* trafficSpawner() const;

  // This controller seen as the kit's budget: hand it to the spawner with AddBudget. It holds the
  // controller weakly, so a spawner outliving the scene reads an empty budget.
  std::shared_ptr<kit::TrafficBudget> budget();

  // Caps and live counts to 0 and no characters to pick: the police stop coming.
  void EmptyBudget(const std::vector<std::string>& humansInstead);

  void Awake() override;
  void Update() override;
  void OnGUI() override;

 private:
  std::shared_ptr<kit::TrafficBudget> budget_;
};

}  // namespace game
