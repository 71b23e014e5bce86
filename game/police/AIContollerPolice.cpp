/*
 * Keeps the numbers that decide how many police may exist, and lends them to the kit's traffic
 * spawner through a small adapter. The wanted level writes the public fields directly, the adapter
 * reads them on each query, and the spawner's live counts come back through the adapter into the
 * same fields. Because the adapter stores no copy, a changed cap is seen at the next query. The
 * per-frame code only serves the reload key and the status overlay.
 */
#include "game/police/AIContollerPolice.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Overlay.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "kit/traffic/TrafficBudget.h"
#include "kit/traffic/TrafficSpawner.h"

namespace game {

namespace {

using Slot = engine::InstanceSlot<AIContollerPolice>;

// The kit's view of the controller. The controller's fields stay the truth, so the escalation
// and the phone may write them directly.
class PoliceBudget : public kit::TrafficBudget {
 public:
  // Holds a Ref rather than shared ownership: the controller owns this adapter, and the spawner
  // may keep it longer than the controller lives. Each query therefore tests the owner and answers
  // 0 or an empty list once it is gone.
  explicit PoliceBudget(AIContollerPolice* owner) : owner_(owner) {}

  int maxVehicles() const override { return owner_ ? owner_->maxVehicles : 0; }
  int maxHumans() const override { return owner_ ? owner_->maxHumans : 0; }
  std::vector<std::string> vehicleTemplates() const override {
    return owner_ ? owner_->vehiclesTemplates : std::vector<std::string>{};
  }
  std::vector<std::string> humanTemplates() const override {
    return owner_ ? owner_->humansTemplates : std::vector<std::string>{};
  }
  int currentVehicles() const override { return owner_ ? owner_->currentVehicles : 0; }
  int currentHumans() const override { return owner_ ? owner_->currentHumans : 0; }
  void CountVehicles(int delta) override {
    // EmptyBudget and the despawner can zero the count while units still stand; a later -1 for one
    // of those must leave it at 0, not -1.
    if (AIContollerPolice* o = owner_.get()) o->currentVehicles = std::max(0, o->currentVehicles + delta);
  }
  void CountHumans(int delta) override {
    if (AIContollerPolice* o = owner_.get()) o->currentHumans = std::max(0, o->currentHumans + delta);
  }

 private:
  engine::Ref<AIContollerPolice> owner_;
};

}  // namespace

AIContollerPolice* AIContollerPolice::Instance() { return Slot::Get(); }

kit::TrafficSpawner* AIContollerPolice::trafficSpawner() const { return spawner.get(); }

std::shared_ptr<kit::TrafficBudget> AIContollerPolice::budget() {
  if (!budget_) budget_ = std::make_shared<PoliceBudget>(this);
  return budget_;
}

// vehiclesTemplates keeps its entries, so cars are held back by the cap alone.
void AIContollerPolice::EmptyBudget(const std::vector<std::string>& humansInstead) {
  maxHumans = 0;
  currentHumans = 0;
  humansTemplates = humansInstead;
  maxVehicles = 0;
  currentVehicles = 0;
}

void AIContollerPolice::Awake() {
  if (engine::GameObject* cam = playerCamera.get()) player = &cam->transform();
  Slot::Set(this);
}

void AIContollerPolice::Update() {
  if (engine::Input::GetKeyDown(engine::Key::R)) {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
  }
  if (!showStatus) return;
  ++frameCount;
  dt += engine::Time::deltaTime();
  // The test on updateRate also guards the division; at 0 or below, fps keeps its last value. At a
  // rate of 10 with frames of 0.03 s, the fourth frame brings dt to 0.12, past 0.1, and fps
  // becomes 4 / 0.12, about 33.
  if (updateRate > 0 && dt > 1.0f / updateRate) {
    fps = static_cast<float>(frameCount) / dt;
    frameCount = 0;
    // A fresh window: carrying the overshoot into the next one without its frames would read a
    // steady 60 as about 51.
    dt = 0;
  }
}

void AIContollerPolice::OnGUI() {
  if (!showStatus) return;
  const glm::vec4 black(0, 0, 0, 1);
  engine::Overlay::Label({10, 30, 200, 20}, fmt::format("Max Vehicles: {}/{}", currentVehicles, maxVehicles),
                         black);
  engine::Overlay::Label({10, 60, 200, 20}, fmt::format("Max Humans: {}/{}", currentHumans, maxHumans),
                         black);
  engine::Overlay::Label({10, 100, 200, 20}, fmt::format("FPS: {:.1f}", fps), black);
}

}  // namespace game
