/*
 * Update compares the stars shown with those last applied and, only when they differ, picks a row
 * and copies its numbers into the officer's gun and aim components.
 */
#include "game/police/PoliceMarksman.h"

#include "engine/core/GameObject.h"
#include "game/police/GameController.h"
#include "kit/character/AIArmedPolice.h"
#include "kit/character/ShooterManager.h"

namespace game {

const Marksmanship* PoliceMarksman::RowFor(int stars) const {
  if (byStars.empty()) return nullptr;
  const Marksmanship* row = &byStars.front();
  for (const Marksmanship& r : byStars) {
    // No early exit: the last match wins, so the rows must ascend. With rows for 2, 3 and 5, four
    // stars keep the row for 3, and one star keeps the first.
    if (r.stars <= stars) row = &r;
  }
  return row;
}

void PoliceMarksman::Apply(const Marksmanship& row) {
  if (auto* gun = GetComponent<kit::ShooterManager>()) {
    gun->weapon.damage = row.damage;
    gun->weapon.fireInterval = row.fireInterval;
  }
  if (auto* aim = GetComponent<kit::AIArmedPolice>()) {
    aim->spreadDegrees = row.spreadDegrees;
    aim->spreadPerMetre = row.spreadPerMetre;
    aim->spreadPerSpeed = row.spreadPerSpeed;
  }
}

void PoliceMarksman::Update() {
  const GameController* wanted = GameController::Instance();
  const int stars = wanted ? wanted->starsShown() : 0;
  if (stars == applied_) return;
  // Recorded even when there is no row, so rows added later wait for the next change of stars.
  applied_ = stars;
  if (const Marksmanship* row = RowFor(stars)) Apply(*row);
}

}  // namespace game
