#pragma once
// How well an armed officer shoots at the wanted level now shown: at two stars the player has
// time to run or fight back, at five the police mean it. The figures are the scene data's (one
// row per wanted level, the highest row at or below the stars shown wins); this writes them onto
// the officer's gun and aim whenever the stars change.

#include <vector>

#include "engine/core/Component.h"

namespace game {

struct Marksmanship {
  int stars = 0;                // from this many stars on
  float damage = 10;            // per hit
  float fireInterval = 1;       // seconds between shots
  float spreadDegrees = 2;      // scatter cone at the muzzle, half-angle
  float spreadPerMetre = 0.2f;  // wider by this per metre to the player
  float spreadPerSpeed = 1.5f;  // and per m/s the player moves
};

class PoliceMarksman : public engine::Behaviour {
 public:
  std::vector<Marksmanship> byStars;  // ordered by stars

  // The row for a wanted level: the last whose stars are at most `stars`, else the first.
  const Marksmanship* RowFor(int stars) const;
  // Stars the figures now on the gun were taken at (-1 before the first frame).
  int appliedStars() const { return applied_; }

  void Update() override;

 private:
  void Apply(const Marksmanship& row);
  int applied_ = -1;
};

}  // namespace game
