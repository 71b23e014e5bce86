#pragma once
// Gear choice and engine revolutions from the road speed, and how much of the engine's force and
// of the brakes a throttle position asks for. Pure arithmetic: the controllers own the physics.

#include <vector>

namespace kit {

enum class GearMode { Automatic, Manual };

struct GearboxSettings {
  // Speed (km/h) at which each forward gear reaches the limiter; gear 1 first.
  std::vector<float> topSpeeds = {40, 70, 105, 140, 185};
  float reverseTopSpeed = 30;
  float idleRevs = 800;
  float maxRevs = 7000;
  // The automatic box changes up at this share of the gear's top speed and down below this share
  // of the lower gear's top speed; the gap keeps it from hunting between two gears.
  float upShiftAt = 0.9f;
  float downShiftAt = 0.5f;
};

// One step's request to the wheels: drive is a signed share of the engine force (positive
// forwards), brake a share of the brake force.
struct DriveCommand {
  float drive = 0;
  float brake = 0;
};

class Gearbox {
 public:
  static constexpr int kReverse = 0;

  explicit Gearbox(GearboxSettings settings = {});

  // forwardSpeed: km/h along the vehicle's nose (negative rolling backwards); throttle -1..1.
  DriveCommand Step(float forwardSpeed, float throttle);

  GearMode mode() const { return mode_; }
  void SetMode(GearMode mode);
  // 0 is reverse, 1.. the forward gears.
  int gear() const { return gear_; }
  int forwardGears() const { return static_cast<int>(settings_.topSpeeds.size()); }
  bool neutral() const { return neutral_; }
  float revs() const { return revs_; }
  const GearboxSettings& settings() const { return settings_; }

  // Manual changes: up from reverse goes to neutral, from neutral to first; down mirrors it.
  // The automatic box ignores them.
  void GearUp();
  void GearDown();

 private:
  float TopSpeed(int gear) const;
  // Share of the engine force the gear passes on: the lower the gear, the more; none at the limiter.
  float Pull(int gear, float speed) const;
  void AutoShift(float forwardSpeed);

  GearboxSettings settings_;
  GearMode mode_ = GearMode::Automatic;
  int gear_ = 1;
  bool neutral_ = true;
  float revs_ = 0;
};

}  // namespace kit
