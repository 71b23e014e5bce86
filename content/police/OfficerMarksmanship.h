#pragma once
// How straight and how hard armed officers shoot at each wanted level. Tuned so that standing in
// the open at two stars, with three officers firing, the player loses health steadily but has
// some twenty to thirty seconds to get away or fight back; at five stars, with the car crews out
// as well, standing still is over in a few seconds.

#include <vector>

#include "game/police/PoliceMarksman.h"

namespace content::police {

inline std::vector<game::Marksmanship> OfficerMarksmanship() {
  return {
      {.stars = 0,
       .damage = 8,
       .fireInterval = 1.3f,
       .spreadDegrees = 3.0f,
       .spreadPerMetre = 0.35f,
       .spreadPerSpeed = 2.0f},
      {.stars = 5,
       .damage = 9,
       .fireInterval = 0.8f,
       .spreadDegrees = 1.5f,
       .spreadPerMetre = 0.15f,
       .spreadPerSpeed = 1.0f},
  };
}

}  // namespace content::police
