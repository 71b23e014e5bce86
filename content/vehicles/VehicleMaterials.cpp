#include "content/vehicles/VehicleMaterials.h"

#include <array>
#include <map>
#include <tuple>

#include "engine/render/Material.h"

namespace content::vehicles {

namespace {

// Kept weakly, as the engine's own shared meshes are: gone when the last vehicle goes.
MaterialPtr Shared(std::weak_ptr<engine::Material>& slot, const glm::vec4& colour, const char* name) {
  if (MaterialPtr m = slot.lock()) return m;
  MaterialPtr m = engine::Material::CreateLit(colour, name);
  slot = m;
  return m;
}

constexpr std::array<glm::vec4, 12> kPalette{{
    {0.78f, 0.10f, 0.10f, 1},  // red
    {0.10f, 0.30f, 0.72f, 1},  // blue
    {0.92f, 0.92f, 0.90f, 1},  // white
    {0.12f, 0.12f, 0.14f, 1},  // black
    {0.62f, 0.64f, 0.68f, 1},  // silver
    {0.10f, 0.48f, 0.30f, 1},  // green
    {0.95f, 0.55f, 0.10f, 1},  // orange
    {0.35f, 0.18f, 0.55f, 1},  // purple
    {0.20f, 0.62f, 0.78f, 1},  // sky blue
    {0.55f, 0.08f, 0.15f, 1},  // wine
    {0.85f, 0.78f, 0.55f, 1},  // sand
    {0.30f, 0.34f, 0.38f, 1},  // graphite
}};

}  // namespace

MaterialPtr PaintMaterial(const glm::vec4& colour) {
  static std::map<std::tuple<float, float, float>, std::weak_ptr<engine::Material>> paints;
  return Shared(paints[{colour.r, colour.g, colour.b}], colour, "VehiclePaint");
}

MaterialPtr GlassMaterial() {
  static std::weak_ptr<engine::Material> slot;
  return Shared(slot, {0.16f, 0.23f, 0.33f, 1}, "VehicleGlass");
}

MaterialPtr SeeThroughGlassMaterial() {
  static std::weak_ptr<engine::Material> slot;
  if (MaterialPtr m = slot.lock()) return m;
  MaterialPtr m = Shared(slot, {0.16f, 0.23f, 0.33f, 0.7f}, "VehicleClearGlass");
  m->SetBlend(engine::BlendMode::Alpha);
  return m;
}

MaterialPtr TyreMaterial() {
  static std::weak_ptr<engine::Material> slot;
  return Shared(slot, {0.07f, 0.07f, 0.08f, 1}, "Tyre");
}

MaterialPtr RimMaterial() {
  static std::weak_ptr<engine::Material> slot;
  return Shared(slot, {0.72f, 0.74f, 0.78f, 1}, "Rim");
}

MaterialPtr TrimMaterial() {
  static std::weak_ptr<engine::Material> slot;
  return Shared(slot, {0.13f, 0.13f, 0.15f, 1}, "VehicleTrim");
}

MaterialPtr MetalMaterial() {
  static std::weak_ptr<engine::Material> slot;
  return Shared(slot, {0.55f, 0.57f, 0.60f, 1}, "VehicleMetal");
}

MaterialPtr SeatMaterial() {
  static std::weak_ptr<engine::Material> slot;
  return Shared(slot, {0.18f, 0.12f, 0.09f, 1}, "Seat");
}

MaterialPtr HeadlightMaterial() {
  static std::weak_ptr<engine::Material> slot;
  if (MaterialPtr m = slot.lock()) return m;
  // Unlit until the renderer has emissive surfaces: a lamp should not go dark in the shade.
  MaterialPtr m =
      engine::Material::CreateUnlit({1.0f, 0.97f, 0.85f, 1}, engine::BlendMode::Opaque, "Headlight");
  slot = m;
  return m;
}

MaterialPtr LampMaterial(const glm::vec4& colour, const char* name) {
  return engine::Material::CreateUnlit(colour, engine::BlendMode::Opaque, name);
}

void SetLampLevel(engine::Material& lamp, const glm::vec4& colour, float level) {
  lamp.SetColor(glm::vec4(glm::vec3(colour) * level, colour.a));
}

glm::vec4 PaintForSeed(uint32_t seed) {
  // A step coprime with the palette's size: neighbouring seeds (a parked row) never share a
  // colour, and every colour comes round once in twelve.
  return kPalette[(static_cast<size_t>(seed) * 7u) % kPalette.size()];
}

}  // namespace content::vehicles
