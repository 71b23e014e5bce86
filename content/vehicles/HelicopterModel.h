#pragma once
// A flyable helicopter with its looks around the kit's: fuselage, glass canopy, tail boom and
// fin, skids, and main and tail rotors that turn with the kit's rotor speed.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "kit/flight/FlightBuilders.h"

namespace kit {
class HelicopterRotor;
}

namespace content::vehicles {

// Spins the tail rotor about its local X axis, geared to the main rotor as on a real one.
class TailRotorSpin : public engine::Behaviour {
 public:
  engine::Ref<kit::HelicopterRotor> mainRotor;
  float ratio = 4;
  void Update() override;
};

// Blades go under the kit's "MainRotor"; the tail rotor is a new child "TailRotor".
engine::GameObject* MakeHelicopterModel(uint32_t seed, const kit::HelicopterBuild& build = {});

}  // namespace content::vehicles
