#pragma once
// Danger that passers-by react to: a shot fired, a car driven at people, an explosion. Whoever
// causes it raises it once; each listening character judges its own distance and runs. A broadcast
// rather than a search, so a shooter needs to know nothing about who is around. Main thread only.

#include <glm/glm.hpp>

#include "engine/core/Signal.h"

namespace kit {

enum class ThreatKind { Gunfire, Vehicle, Explosion };

struct Threat {
  ThreatKind kind = ThreatKind::Gunfire;
  glm::vec3 position{0.0f};
  // Where the danger is heading (a shot's aim, a car's velocity); zero when it spreads evenly.
  glm::vec3 direction{0.0f};
  // Characters farther than this from `position` ignore it.
  float radius = 30.0f;
};

// The one channel: listen with AddScopedListener and keep the subscription as long as listening.
engine::Signal<const Threat&>& Threats();
void RaiseThreat(const Threat& threat);

}  // namespace kit
