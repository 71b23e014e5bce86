#pragma once
// Every material a vehicle model uses is made here, so a change of shading (glowing lamps, see-
// through glass) is made in one place. Shared materials are made once while anything uses them,
// which lets the renderer draw the parts of many vehicles together.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

namespace engine {
class Material;
}

namespace content::vehicles {

using MaterialPtr = std::shared_ptr<engine::Material>;

// Paint of one colour, shared by every vehicle painted that colour.
MaterialPtr PaintMaterial(const glm::vec4& colour);
// Tinted window glass: darker than the paint so the cabin reads at a glance.
MaterialPtr GlassMaterial();
// Tinted but see-through, for glass with someone behind it (a car's windows).
MaterialPtr SeeThroughGlassMaterial();
MaterialPtr TyreMaterial();
MaterialPtr RimMaterial();
// Bumpers, skirts, grille: dark plastic.
MaterialPtr TrimMaterial();
// Mirrors, struts, skids.
MaterialPtr MetalMaterial();
MaterialPtr HeadlightMaterial();
MaterialPtr SeatMaterial();
// A lamp whose brightness changes while it runs (tail and brake lights, beacons): each vehicle
// gets its own, shown at `colour` x `level`.
MaterialPtr LampMaterial(const glm::vec4& colour, const char* name);
void SetLampLevel(engine::Material& lamp, const glm::vec4& colour, float level);

// The paint for a seed: a palette of showroom colours, the same seed always the same one.
glm::vec4 PaintForSeed(uint32_t seed);

}  // namespace content::vehicles
