/*
 * Hands Resources one builder for each effect path, with fixed arguments: no parent for effects
 * that attach to something, and the origin for those placed in the world.
 */
#include <string>

#include "content/effects/EffectPaths.h"
#include "content/effects/Effects.h"
#include "engine/core/Resources.h"

namespace content {

void RegisterEffects() {
  using engine::Resources;
  namespace fx = effects;
  // Templates are built at the origin facing +Z; Instantiate then places and aims them.
  Resources::Register(std::string(fx::kMuzzleFlash), [] { return MakeMuzzleFlash(nullptr); });
  // The length of 40 is built into this template; placing a copy does not change it,
  // Tracer::SetLength does.
  Resources::Register(std::string(fx::kTracer), [] { return MakeTracer({0, 0, 0}, {0, 0, 40}); });
  Resources::Register(std::string(fx::kImpactSparks), [] { return MakeImpactSparks({0, 0, 0}, {0, 0, 1}); });
  Resources::Register(std::string(fx::kTyreDust), [] { return MakeTyreDust(nullptr); });
  Resources::Register(std::string(fx::kCarSmoke), [] { return MakeCarSmoke(nullptr); });
  Resources::Register(std::string(fx::kCarFire), [] { return MakeCarFire(nullptr); });
  Resources::Register(std::string(fx::kExplosion), [] { return MakeExplosion({0, 0, 0}); });
  Resources::Register(std::string(fx::kJetpackFlame), [] { return MakeJetpackFlame(nullptr); });
}

}  // namespace content
