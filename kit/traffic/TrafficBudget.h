#pragma once
// How much a spawner may create and from what. The spawner reads the caps and template lists
// before each creation and reports what it creates and what it has seen disappear; the owner
// (a wanted-level system, a density setting) may change caps and lists, or zero the counts, at any
// time. Counts are never taken below zero.

#include <string>
#include <vector>

namespace kit {

class TrafficBudget {
 public:
  virtual ~TrafficBudget() = default;

  virtual int maxVehicles() const = 0;
  virtual int maxHumans() const = 0;
  // Resource paths of the templates to pick from; empty: create none of that kind.
  virtual std::vector<std::string> vehicleTemplates() const = 0;
  virtual std::vector<std::string> humanTemplates() const = 0;

  virtual int currentVehicles() const = 0;
  virtual int currentHumans() const = 0;
  // +1 for each creation, -1 for each spawned object gone.
  virtual void CountVehicles(int delta) = 0;
  virtual void CountHumans(int delta) = 0;
};

// A budget of fixed numbers, for civilian traffic and tests.
class FixedTrafficBudget : public TrafficBudget {
 public:
  int vehicleCap = 0;
  int humanCap = 0;
  std::vector<std::string> vehicles;
  std::vector<std::string> humans;
  int liveVehicles = 0;
  int liveHumans = 0;

  int maxVehicles() const override { return vehicleCap; }
  int maxHumans() const override { return humanCap; }
  std::vector<std::string> vehicleTemplates() const override { return vehicles; }
  std::vector<std::string> humanTemplates() const override { return humans; }
  int currentVehicles() const override { return liveVehicles; }
  int currentHumans() const override { return liveHumans; }
  void CountVehicles(int delta) override {
    liveVehicles = liveVehicles + delta < 0 ? 0 : liveVehicles + delta;
  }
  void CountHumans(int delta) override { liveHumans = liveHumans + delta < 0 ? 0 : liveHumans + delta; }
};

}  // namespace kit
