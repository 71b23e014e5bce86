#pragma once
// Resource paths of the effect templates, so callers and tests name them the same way.

#include <array>
#include <string_view>

namespace content::effects {

inline constexpr std::string_view kMuzzleFlash = "Effects/MuzzleFlash";
inline constexpr std::string_view kTracer = "Effects/Tracer";
inline constexpr std::string_view kImpactSparks = "Effects/ImpactSparks";
inline constexpr std::string_view kTyreDust = "Effects/TyreDust";
inline constexpr std::string_view kCarSmoke = "Effects/CarSmoke";
inline constexpr std::string_view kCarFire = "Effects/CarFire";
inline constexpr std::string_view kExplosion = "Effects/Explosion";
inline constexpr std::string_view kJetpackFlame = "Effects/JetpackFlame";

inline constexpr std::array kAllPaths{kMuzzleFlash, kTracer,  kImpactSparks, kTyreDust,
                                      kCarSmoke,    kCarFire, kExplosion,    kJetpackFlame};

}  // namespace content::effects
