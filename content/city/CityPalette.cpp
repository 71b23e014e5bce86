/*
 * Creates the city's materials for one style and switches them between day and night in place. The
 * local painter applies the snow tint and the name suffix, while textures are painted for the
 * style before they reach it. The palette holds shared pointers, so a copy refers to the same
 * materials and SetNight on either shows in both. The lit state is kept in the materials
 * themselves, and night() reads it back from there.
 */
#include "content/city/CityPalette.h"

#include <string>

#include "engine/render/GrassRenderer.h"

namespace content::city {
namespace {

constexpr glm::vec3 kSnow{0.92f, 0.94f, 0.98f};

struct Painter {
  CityStyle style;
  bool snow() const { return style == CityStyle::Snow; }
  std::string Name(const std::string& base) const { return snow() ? base + "Snow" : base; }

  // `snowCover`: how far a surface that faces the sky turns white in winter.
  MaterialPtr Lit(glm::vec3 colour, const std::string& name, float snowCover = 0.0f) const {
    // Snow first cools the colour, then blends it towards white by `snowCover`. The roof's red of
    // 0.36 becomes 0.331 and, at a cover of 0.92, ends near 0.873; with a cover of 0 only the cool
    // tint remains.
    const glm::vec3 c = snow() ? glm::mix(colour * glm::vec3{0.92f, 0.95f, 1.02f}, kSnow, snowCover) : colour;
    return engine::Material::CreateLit({c, 1}, Name(name));
  }
  // The base colour is plain white, leaving the look to the texture. No snow tint is applied here,
  // so a texture that changes in winter must be painted for the style by the caller.
  MaterialPtr Textured(std::shared_ptr<engine::Texture2D> texture, const std::string& name) const {
    MaterialPtr m = engine::Material::CreateLit({1, 1, 1, 1}, Name(name));
    m->SetMainTexture(std::move(texture));
    return m;
  }
};

}  // namespace

// A hand-kept list: a material added to the palette must be added here as well. The order does not
// depend on the style, so the same index means the same entry in a summer and a snow palette.
std::vector<MaterialPtr> CityPalette::all() const {
  std::vector<MaterialPtr> out = {asphalt,  paving,    kerb,        lawn,        field,     marking, roof,
                                  roofTrim, machinery, tank,        awning,      climbWall, trunk,   leaves,
                                  needles,  lampPole,  lampHead,    wood,        helipad,   grass,   carGlass,
                                  tyre,     signalRed, signalAmber, signalGreen, signalOff};
  for (const auto& sets : facades) out.insert(out.end(), sets.begin(), sets.end());
  for (const auto* set : {&shopfronts, &stucco}) out.insert(out.end(), set->begin(), set->end());
  out.insert(out.end(), carPaints.begin(), carPaints.end());
  return out;
}

CityPalette MakePalette(CityStyle style) {
  const Painter p{style};
  CityPalette pal;
  pal.style = style;
  pal.asphalt = p.Textured(PaintAsphalt(style), "Asphalt");
  pal.paving = p.Textured(PaintPaving(style), "Paving");
  pal.lawn = p.Textured(PaintLawn(style), "Lawn");
  pal.kerb = p.Lit({0.82f, 0.80f, 0.76f}, "Kerb", 0.3f);
  // Uses the lawn painting in a material of its own, so its colour can change without touching the
  // park lawns.
  pal.field = p.Textured(PaintLawn(style), "Field");
  // Far fields read a shade duller than the mown park lawns; snow lies white on both.
  if (!p.snow()) pal.field->SetColor({0.82f, 0.86f, 0.78f, 1});
  // Markings take the vertex colours (white lines, yellow centre).
  pal.marking = p.Lit({1, 1, 1}, "Marking", 0.2f);
  pal.roof = p.Lit({0.36f, 0.37f, 0.40f}, "Roof", 0.92f);
  pal.roofTrim = p.Lit({0.86f, 0.84f, 0.80f}, "RoofTrim", 0.6f);
  pal.machinery = p.Lit({0.72f, 0.74f, 0.76f}, "Machinery", 0.5f);
  pal.tank = p.Lit({0.58f, 0.42f, 0.30f}, "WaterTank", 0.5f);
  for (int f = 0; f < kFacadeCount; ++f) {
    const auto i = static_cast<size_t>(f);
    const std::string name = FacadeLookOf(f).name;
    // One wall picture serves all window sets of a family; their materials differ in name and, at
    // night, in the glow texture. Those textures are made for day palettes too, so SetNight has
    // them ready at any time.
    const auto wall = PaintFacade(f, style);
    for (int w = 0; w < kWindowLightSets; ++w) {
      const auto k = static_cast<size_t>(w);
      pal.facades[i][k] = p.Textured(wall, "Facade" + name + std::to_string(w));
      pal.windowLights_[i][k] = PaintWindowLights(f, w);
    }
    pal.shopLights_[i] = PaintShopLights(f);
    pal.shopfronts[i] = p.Textured(PaintShopfront(f, style), "Shopfront" + name);
    // Plain walls take the family's wall colour with no snow cover, so in winter they are only
    // cooled.
    pal.stucco[i] = p.Lit(FacadeLookOf(f).wall, "Wall" + name);
  }
  pal.awning = p.Lit({0.86f, 0.28f, 0.24f}, "Awning", 0.7f);
  pal.climbWall = p.Lit({0.55f, 0.40f, 0.30f}, "ClimbWall", 0.2f);
  pal.trunk = p.Lit({0.42f, 0.30f, 0.20f}, "Trunk");
  pal.leaves = p.Lit({0.33f, 0.62f, 0.26f}, "Leaves", 0.75f);
  pal.needles = p.Lit({0.18f, 0.42f, 0.26f}, "Needles", 0.55f);
  pal.lampPole = p.Lit({0.22f, 0.24f, 0.27f}, "LampPole");
  // Lamps glow regardless of the sun.
  pal.lampHead =
      engine::Material::CreateUnlit({1.0f, 0.92f, 0.70f, 1}, engine::BlendMode::Opaque, p.Name("LampHead"));
  // Bypasses Lit, so the signal colours stay the same in snow and only the name gains the suffix.
  const auto Glow = [&](glm::vec3 c, const char* name) {
    return engine::Material::CreateUnlit({c, 1}, engine::BlendMode::Opaque, p.Name(name));
  };
  pal.signalRed = Glow({1.0f, 0.18f, 0.12f}, "SignalRed");
  pal.signalAmber = Glow({1.0f, 0.70f, 0.10f}, "SignalAmber");
  pal.signalGreen = Glow({0.20f, 1.0f, 0.45f}, "SignalGreen");
  pal.signalOff = p.Lit({0.10f, 0.11f, 0.12f}, "SignalOff");
  pal.wood = p.Lit({0.62f, 0.44f, 0.28f}, "Wood", 0.4f);
  pal.helipad = p.Lit({0.22f, 0.24f, 0.26f}, "Helipad", 0.25f);
  pal.grass = engine::GrassRenderer::CreateMaterial(p.snow() ? glm::vec4{0.97f, 0.98f, 1.0f, 1}
                                                             : glm::vec4{0.46f, 0.72f, 0.30f, 1});
  pal.grass->SetName(p.Name("Grass"));
  // The index becomes part of the material name, from CarPaint0 to CarPaint5, so reordering the
  // colours changes what each name looks like.
  static constexpr std::array<glm::vec3, kCarPaintCount> kPaints = {
      glm::vec3{0.80f, 0.12f, 0.10f}, glm::vec3{0.12f, 0.32f, 0.72f}, glm::vec3{0.95f, 0.95f, 0.95f},
      glm::vec3{0.15f, 0.15f, 0.17f}, glm::vec3{0.95f, 0.72f, 0.12f}, glm::vec3{0.30f, 0.60f, 0.35f}};
  for (size_t i = 0; i < kPaints.size(); ++i)
    pal.carPaints[i] = p.Lit(kPaints[i], "CarPaint" + std::to_string(i), 0.35f);
  pal.carGlass = p.Lit({0.18f, 0.24f, 0.30f}, "CarGlass", 0.2f);
  pal.tyre = p.Lit({0.08f, 0.08f, 0.08f}, "Tyre");
  // Must come after the facades, shop fronts and lamp head are made, since SetNight writes to all
  // of them.
  if (style == CityStyle::Night) pal.SetNight(true);
  return pal;
}

// Const because it changes the materials pointed to, not the pointers. Day sets the emission to
// zero and drops its texture, and night() relies on that zero to tell the two apart.
void CityPalette::SetNight(bool night) const {
  // Window glass glows over its daytime picture; a lamp head burns brighter than by day, where it
  // only has to read as a lamp.
  constexpr glm::vec3 kWindows{1.1f, 1.0f, 0.9f}, kShops{0.8f, 0.76f, 0.68f};
  for (size_t f = 0; f < facades.size(); ++f) {
    for (size_t w = 0; w < facades[f].size(); ++w)
      facades[f][w]->SetEmission(night ? kWindows : glm::vec3{0}, night ? windowLights_[f][w] : nullptr);
    shopfronts[f]->SetEmission(night ? kShops : glm::vec3{0}, night ? shopLights_[f] : nullptr);
  }
  // The day colour repeats the one MakePalette gives the lamp head; change both together, or the
  // lamps will not return to their first look after a night.
  lampHead->SetColor(night ? glm::vec4{1.0f, 0.96f, 0.82f, 1} : glm::vec4{1.0f, 0.92f, 0.70f, 1});
}

// One facade stands for the whole palette, as SetNight switches them all together. Needs a palette
// from MakePalette, because a default one holds null materials.
bool CityPalette::night() const { return facades[0][0]->emission() != glm::vec3{0}; }

}  // namespace content::city
