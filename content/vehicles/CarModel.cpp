/*
 * Builds a drivable car by hanging visible parts on the car object the kit makes. MakeCarModel
 * lets the kit build the root from the shape's proportions, then attaches meshes, materials, lamps
 * and wheels. The meshes are generated from the same proportions and shared through a weak cache,
 * so a car must hold on to them, which its CarModel record does. Taxis and police cars get extra
 * parts afterwards, placed by the roof height worked out with the meshes.
 */
#include "content/vehicles/CarModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/vehicles/CarBodyMesh.h"
#include "content/vehicles/CarLights.h"
#include "content/vehicles/CarSeat.h"
#include "content/vehicles/PoliceLightBar.h"
#include "content/vehicles/VehicleMaterials.h"
#include "content/vehicles/VehicleMeshes.h"
#include "content/vehicles/VehicleParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "kit/vehicles/CarComponents.h"

namespace content::vehicles {

// Meshes made once per shape and drawn by every car of it. All in the car's space except the
// body (the body object's space, for dents) and the windows (the cabin's).
struct CarShapeMeshes {
  MeshPtr body, cabin, windows, trim, paintExtras, headlamps, taillamps, wheel;
  glm::vec3 cabinCentre{0.0f};
  glm::vec3 windowsOffset{0.0f};
  float roofY = 0;
  float roofZ = 0;
  // Index 0 is the left lamp (negative x), index 1 the right.
  std::array<glm::vec3, 2> headlampSpots{};
};

namespace {

using engine::GameObject;

constexpr float kTyreWidth = 0.28f;
constexpr glm::vec4 kTaxiYellow{0.98f, 0.76f, 0.08f, 1};
constexpr glm::vec4 kPoliceWhite{0.94f, 0.95f, 0.97f, 1};
constexpr glm::vec4 kPoliceBlue{0.08f, 0.14f, 0.38f, 1};

// Glass wrapped round the cabin between its belt line and the roof, cut from the same taper.
ShellShape WindowBand(const ShellShape& cabin, float& centreY, float& centreZ) {
  const float h = cabin.size.y;
  // Heights as fractions of the shell: a lies 4 cm above the sunk part, b 1 cm below where the
  // roof's rounding begins. With h 0.8 and a radius of 0.11, b is 1 - 0.12 / 0.8 = 0.85.
  const float a = (kCabinSink + 0.04f) / h;
  const float b = 1.0f - (cabin.radius + 0.01f) / h;
  const auto scaleAt = [&](float f) {
    return glm::vec2(1.0f + (cabin.topScale.x - 1.0f) * f, 1.0f + (cabin.topScale.y - 1.0f) * f);
  };
  // Makes the glass 3 cm wider and longer overall at its base, 1.5 cm a side, so it stands clear
  // of the painted skin instead of fighting it for the same depth.
  constexpr float kProud = 0.03f;
  ShellShape band = cabin;
  band.size =
      glm::vec3(cabin.size.x * scaleAt(a).x + kProud, (b - a) * h, cabin.size.z * scaleAt(a).y + kProud);
  // The band's own base counts as 1, so its top scale is a ratio. A cabin topScale of 0.8 with a =
  // 0.2 and b = 0.9 gives 0.82 / 0.96, about 0.85; using 0.82 directly would taper the glass too
  // much.
  band.topScale = scaleAt(b) / scaleAt(a);
  band.topShiftZ = cabin.topShiftZ * (b - a);
  band.radius = std::min(cabin.radius, band.size.y * 0.3f);
  centreY = -h * 0.5f + (a + b) * 0.5f * h;
  centreZ = cabin.topShiftZ * a;
  return band;
}

// Keeps the triangles of `mesh` that `keep` accepts (given their three corners).
template <typename Keep>
void KeepTriangles(engine::Mesh& mesh, Keep keep) {
  // Only the index list of submesh 0 is rewritten. The vertices stay, so the kept indices remain
  // valid and corners that no triangle uses are simply not drawn.
  const auto& v = mesh.vertices();
  const auto all = mesh.GetTriangles(0);
  std::vector<uint32_t> kept;
  for (size_t i = 0; i + 2 < all.size(); i += 3) {
    if (keep(v[all[i]], v[all[i + 1]], v[all[i + 2]]))
      kept.insert(kept.end(), {all[i], all[i + 1], all[i + 2]});
  }
  mesh.SetTriangles(std::move(kept), 0);
}

// The glass is see-through, so the people inside show: the painted cabin opens behind the window
// band, and the band keeps only its panes, not the lids that would close it top and bottom.
void OpenTheGlassHouse(engine::Mesh& cabin, engine::Mesh& windows, float bandLow, float bandHigh) {
  KeepTriangles(cabin, [&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const float low = std::min({a.y, b.y, c.y});
    const float high = std::max({a.y, b.y, c.y});
    // A triangle goes only when all three corners lie inside the band; one that reaches past
    // either edge stays, so no hole opens above or below the glass.
    return low < bandLow || high > bandHigh;
  });
  KeepTriangles(windows, [](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // n is not normalised, so its length scales the limit. Faces whose normal is within about 37
    // degrees of vertical are dropped as lids, and so is a triangle of zero area.
    const glm::vec3 n = glm::cross(b - a, c - a);
    return std::abs(n.y) < 0.8f * glm::length(n);
  });
}

std::shared_ptr<const CarShapeMeshes> BuildShapeMeshes(const CarProportions& p) {
  auto m = std::make_shared<CarShapeMeshes>();
  m->body = ShellMesh(p.body);
  m->body->SetName(std::string(p.name) + "Body");

  ShellShape cabin = p.cabin;
  // Grows the cabin downwards only: the height gains kCabinSink and the centre drops by half of
  // it, so the roof stays where the proportions put it.
  cabin.size.y += kCabinSink;
  m->cabinCentre = p.cabinCentre - glm::vec3(0, kCabinSink * 0.5f, 0);
  m->cabin = ShellMesh(cabin);
  float bandY = 0, bandZ = 0;
  m->windows = ShellMesh(WindowBand(cabin, bandY, bandZ));
  m->windowsOffset = {0, bandY, bandZ};
  const float bandHalf = WindowBand(cabin, bandY, bandZ).size.y * 0.5f;
  OpenTheGlassHouse(*m->cabin, *m->windows, bandY - bandHalf, bandY + bandHalf);
  m->roofY = m->cabinCentre.y + cabin.size.y * 0.5f;
  m->roofZ = m->cabinCentre.z + cabin.topShiftZ;

  const glm::vec3 half = p.body.size * 0.5f;
  const glm::vec3 c = p.bodyCentre;
  const float bottom = c.y - half.y;
  const float noseTop = c.y + half.y - p.body.noseDrop;
  const float tailTop = c.y + half.y - p.body.tailDrop;

  MeshBuilder trim;
  const auto box = [](glm::vec3 size) { return engine::Mesh::Box(size); };
  for (float end : {1.0f, -1.0f}) {
    trim.Add(*box({p.body.size.x + 0.04f, 0.17f, 0.3f}), Place({0, bottom + 0.14f, end * (half.z - 0.08f)}));
  }
  // The grille between the headlamps.
  trim.Add(*box({p.body.size.x * 0.42f, 0.14f, 0.1f}), Place({0, noseTop - 0.2f, half.z - 0.02f}));
  const auto arch = ArchMesh(p.wheelRadius * 1.02f, p.wheelRadius * 1.24f);
  for (bool front : {true, false}) {
    for (bool left : {true, false}) {
      const glm::vec3 w = WheelRestPosition(p, front, left);
      trim.Add(*arch, Place({(left ? -1.0f : 1.0f) * (half.x + 0.005f), w.y, w.z}));
    }
  }
  // Sills between the arches.
  const float sillLength = 2 * (p.colliderSize.z * 0.5f - 0.75f) - 2.6f * p.wheelRadius;
  // The length is the wheelbase less 1.3 wheel radii at each end, just clear of the arches' 1.24.
  // A 4.5 m collider with 0.35 m wheels gives 3.0 - 0.91 = 2.09 m.
  for (float side : {-1.0f, 1.0f}) {
    trim.Add(*box({0.04f, 0.1f, sillLength}), Place({side * (half.x - 0.0f), bottom + 0.12f, 0}));
  }
  // Door mirrors at the foot of the windscreen.
  const float mirrorZ = m->cabinCentre.z + cabin.size.z * 0.5f - 0.15f;
  for (float side : {-1.0f, 1.0f}) {
    trim.Add(*box({0.2f, 0.11f, 0.08f}),
             Place({side * (cabin.size.x * 0.5f + 0.08f), c.y + half.y + 0.08f, mirrorZ}));
  }

  MeshBuilder paint;
  if (p.bedLength > 0) {
    // An open load bed: walls on the body's flat rear, a tailgate and the floor in trim.
    const float top = c.y + half.y;
    const float bedCentre = -half.z + p.bedLength * 0.5f + 0.05f;
    for (float side : {-1.0f, 1.0f}) {
      paint.Add(*box({0.08f, 0.32f, p.bedLength}), Place({side * (half.x - 0.1f), top + 0.12f, bedCentre}));
    }
    paint.Add(*box({p.body.size.x - 0.2f, 0.32f, 0.08f}), Place({0, top + 0.12f, -half.z + 0.1f}));
    trim.Add(*box({p.body.size.x - 0.28f, 0.03f, p.bedLength - 0.1f}), Place({0, top + 0.0f, bedCentre}));
  }
  // Must wait until here: the load bed's floor joins the same trim mesh.
  m->trim = trim.Build("CarTrim");
  m->paintExtras = paint.Build("CarPaintExtras");

  MeshBuilder head;
  MeshBuilder tail;
  const float lampX = half.x - 0.3f;
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 front(side * lampX, noseTop - 0.17f, half.z - 0.05f);
    head.Add(*box({0.38f, 0.13f, 0.14f}), Place(front));
    // The lamp box reaches 7 cm forward of its centre, so a light 10 cm ahead starts outside it.
    m->headlampSpots[side < 0 ? 0 : 1] = front + glm::vec3(0, 0, 0.1f);
    tail.Add(*box({0.34f, 0.14f, 0.14f}), Place({side * lampX, tailTop - 0.16f, -half.z + 0.05f}));
  }
  m->headlamps = head.Build("Headlamps");
  m->taillamps = tail.Build("Taillamps");
  m->wheel = WheelMesh(p.wheelRadius, kTyreWidth);
  return m;
}

std::shared_ptr<const CarShapeMeshes> ShapeMeshes(const CarProportions& p) {
  // Weak entries let a shape's meshes go with their last holder, and the next car of that shape
  // builds them afresh. The shape's number is the slot; 8 or more makes at() throw.
  static std::array<std::weak_ptr<const CarShapeMeshes>, 8> cache;
  auto& slot = cache.at(static_cast<size_t>(p.shape));
  if (auto m = slot.lock()) return m;
  auto m = BuildShapeMeshes(p);
  slot = m;
  return m;
}

void AddHeadlight(GameObject* root, const char* name, const glm::vec3& at, engine::Ref<engine::Light>& slot) {
  GameObject* go = GameObject::Create(name, &root->transform());
  go->transform().SetLocalPosition(at);
  go->transform().SetLocalEulerAngles({6, 0, 0});  // dipped a little towards the road
  auto* light = go->AddComponent<engine::Light>();
  light->SetType(engine::LightType::Spot);
  light->SetColor({1.0f, 0.95f, 0.82f, 1});
  light->SetIntensity(2.5f);
  light->SetRange(28);
  light->SetSpotAngle(55);
  slot = light;
}

void DressTaxi(GameObject* root, const CarShapeMeshes& m) {
  GameObject* sign = Part(root, "TaxiSign", engine::Mesh::Box({0.62f, 0.18f, 0.26f}),
                          {LampMaterial({1.0f, 0.88f, 0.45f, 1}, "TaxiSign")}, {0, m.roofY + 0.09f, m.roofZ});
  Part(sign, "TaxiSignBase", engine::Mesh::Box({0.7f, 0.04f, 0.32f}), {TrimMaterial()}, {0, -0.1f, 0});
  // A chequered strip along each side.
  const CarProportions& p = Proportions(CarShape::Taxi);
  MeshBuilder checks;
  const float y = p.bodyCentre.y + 0.05f;
  for (int i = 0; i < 12; ++i) {
    for (float side : {-1.0f, 1.0f}) {
      const float z = -1.3f + 0.22f * static_cast<float>(i);
      // Even squares form the lower row and odd ones sit 0.09 higher, exactly one square's height,
      // which makes the chequers. Twelve steps of 0.22 run from z = -1.3 to 1.12.
      const float dy = (i % 2 == 0) ? 0.0f : 0.09f;
      checks.Add(*engine::Mesh::Box({0.02f, 0.09f, 0.22f}),
                 Place({side * (p.body.size.x * 0.5f + 0.003f), y + dy, z}));
    }
  }
  Part(root, "TaxiChecks", checks.Build("TaxiChecks"), {TrimMaterial()});
}

void DressPolice(GameObject* root, const CarShapeMeshes& m) {
  const CarProportions& p = Proportions(CarShape::Police);
  MeshBuilder stripe;
  for (float side : {-1.0f, 1.0f}) {
    stripe.Add(*engine::Mesh::Box({0.02f, 0.16f, p.body.size.z * 0.62f}),
               Place({side * (p.body.size.x * 0.5f + 0.003f), p.bodyCentre.y + 0.02f, -0.1f}));
  }
  Part(root, "PoliceStripe", stripe.Build("PoliceStripe"), {PaintMaterial(kPoliceBlue)});

  GameObject* bar = Part(root, "LightBar", engine::Mesh::Box({1.15f, 0.07f, 0.3f}), {TrimMaterial()},
                         {0, m.roofY + 0.035f, m.roofZ});
  auto* flasher = bar->AddComponent<PoliceLightBar>();
  // The lamp boxes below get these same materials, so a change the flasher makes to one shows on
  // its box.
  flasher->redLamp = LampMaterial(PoliceLightBar::kRed, "PoliceRed");
  flasher->blueLamp = LampMaterial(PoliceLightBar::kBlue, "PoliceBlue");
  const auto lamp = engine::Mesh::Box({0.5f, 0.12f, 0.26f});
  // Centred 27 cm out with a width of 50 cm, the two lamps leave a 4 cm gap in the middle; at
  // height 0.09 they dip 5 mm into the bar.
  Part(bar, "RedLamp", lamp, {flasher->redLamp}, {-0.27f, 0.09f, 0});
  Part(bar, "BlueLamp", lamp, {flasher->blueLamp}, {0.27f, 0.09f, 0});
  GameObject* beacon = GameObject::Create("Beacon", &bar->transform());
  beacon->transform().SetLocalPosition({0, 0.4f, 0});
  auto* light = beacon->AddComponent<engine::Light>();
  light->SetType(engine::LightType::Point);
  light->SetIntensity(2);
  light->SetRange(12);
  flasher->beacon = light;
}

}  // namespace

// A collider of 1.8 by 1.2 by 4.5 puts the front left wheel at (-0.75, -0.54, 1.5). The sill
// length in BuildShapeMeshes repeats the 0.75 used here, so change both together.
glm::vec3 WheelRestPosition(const CarProportions& p, bool front, bool left) {
  const glm::vec3 half = p.colliderSize * 0.5f;
  // The kit's mounts, less the springs' travel under the car's weight.
  return {(left ? -1.0f : 1.0f) * (half.x - 0.15f), -half.y * 0.6f - 0.18f,
          (front ? 1.0f : -1.0f) * (half.z - 0.75f)};
}

GameObject* MakeCarModel(CarShape shape, uint32_t seed, kit::CarBuild build) {
  const CarProportions& p = Proportions(shape);
  // These must be set before kit::MakeCar reads build; otherwise the collider and wheels would not
  // match the meshes made from the same proportions.
  build.bodySize = p.colliderSize;
  build.wheelRadius = p.wheelRadius;
  build.mass = p.mass;
  GameObject* root = kit::MakeCar(build);
  if (auto* record = root->GetComponent<kit::CarComponents>(); record && record->sitPoint) {
    record->sitPoint->SetLocalPosition(DriverSeat(shape).position);
  }
  auto parts = ShapeMeshes(p);

  glm::vec4 colour = PaintForSeed(seed);
  if (shape == CarShape::Taxi) colour = kTaxiYellow;
  if (shape == CarShape::Police) colour = kPoliceWhite;
  const MaterialPtr paint = PaintMaterial(colour);

  GameObject* body = Part(root, "Body", parts->body, {paint}, p.bodyCentre);
  auto* dents = body->AddComponent<CarBodyMesh>();
  GameObject* cabin = Part(root, "Cabin", parts->cabin, {paint}, parts->cabinCentre);
  Part(cabin, "Windows", parts->windows, {SeeThroughGlassMaterial()}, parts->windowsOffset);
  Part(root, "Trim", parts->trim, {TrimMaterial()});
  if (parts->paintExtras->vertexCount() > 0) Part(root, "PaintExtras", parts->paintExtras, {paint});
  Part(root, "Headlamps", parts->headlamps, {HeadlightMaterial()});

  auto* lights = root->AddComponent<CarLights>();
  lights->vehicle = root->GetComponent<kit::CarController>();
  // Needed before the Taillamps part, which draws with this very material, and before
  // SetHeadlights, which writes the tail level to it.
  lights->tailLamp = LampMaterial(lights->tailColour, "Taillamp");
  Part(root, "Taillamps", parts->taillamps, {lights->tailLamp});
  AddHeadlight(root, "HeadlightL", parts->headlampSpots[0], lights->headlights[0]);
  AddHeadlight(root, "HeadlightR", parts->headlampSpots[1], lights->headlights[1]);
  // Runs after both lights are in their slots, as it can only switch those it finds there. In a
  // city at night, LateUpdate turns them on again.
  lights->SetHeadlights(false);

  for (const char* wheel : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
    engine::Transform* w = root->transform().Find(wheel);
    if (!w) continue;
    // Under the kit's wheel transform, which the chassis turns for roll and steer every step.
    Part(&w->gameObject(), "WheelModel", parts->wheel, {TyreMaterial(), RimMaterial()});
  }
  if (shape == CarShape::Taxi) DressTaxi(root, *parts);
  if (shape == CarShape::Police) DressPolice(root, *parts);

  auto* record = root->AddComponent<CarModel>();
  record->shape = shape;
  record->paint = colour;
  record->body = dents;
  // Comes after the last use of parts: the move empties the local pointer, and from here the
  // record keeps the meshes alive.
  record->parts = std::move(parts);
  return root;
}

}  // namespace content::vehicles
