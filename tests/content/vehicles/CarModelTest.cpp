/*
 * Builds cars of the different shapes on the flat road and checks stance, rolling and steering of
 * the wheel models, dents, lamps and paint. A test places its cars through Car(), steps the 0.02 s
 * frames where they have to settle, then sets an external input or calls the body or light code
 * directly. Undented cars of one shape draw one shared mesh, and the night setting reaches cars
 * without naming them, so those tests look at a second car as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "VehicleModelTestSupport.h"
#include "content/city/CityBuilder.h"
#include "content/city/CityGenerator.h"
#include "content/city/CityNight.h"
#include "content/vehicles/CarBodyMesh.h"
#include "content/vehicles/CarLights.h"
#include "content/vehicles/CarModel.h"
#include "content/vehicles/PoliceLightBar.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "kit/vehicles/CarController.h"

namespace {

using namespace vehicle_models_test;
using content::vehicles::AllCarShapes;
using content::vehicles::CarBodyMesh;
using content::vehicles::CarLights;
using content::vehicles::CarModel;
using content::vehicles::CarProportions;
using content::vehicles::CarShape;
using content::vehicles::MakeCarModel;
using content::vehicles::PoliceLightBar;
using engine::GameObject;
using engine::Transform;

// The sixth letter tells the axle, F for front and R for rear; the steering test relies on it.
constexpr const char* kWheels[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

class CarModelScene : public ModelScene {
 protected:
  // Cars start 1 m up by default and drop to the road, so a test that reads heights or drives must
  // step the scene first.
  GameObject* Car(CarShape shape, glm::vec3 at = glm::vec3(0, 1, 0), uint32_t seed = 1) {
    kit::CarBuild build;
    build.position = at;
    return MakeCarModel(shape, seed, build);
  }
  static Transform& WheelModel(GameObject* car, const char* wheel) {
    Transform* t = car->transform().Find(std::string(wheel) + "/WheelModel");
    EXPECT_NE(t, nullptr) << wheel;
    return *t;
  }
  static CarBodyMesh& Body(GameObject* car) { return *car->GetComponent<CarModel>()->body.get(); }
  // Takes each vertex to world space before comparing, so the result is a height above the road,
  // whose top is at y = 0, with the car's pitch and roll counted in. A mesh without vertices gives
  // 1e9.
  static float LowestY(const engine::Transform& t, const engine::Mesh& mesh) {
    float low = 1e9f;
    for (const glm::vec3& v : mesh.vertices()) low = std::min(low, t.TransformPoint(v).y);
    return low;
  }
};

class EveryShape : public CarModelScene, public ::testing::WithParamInterface<CarProportions> {};

// Each shape, settled on its springs: dense body, all parts present, tyres on the road, body clear
// of it, and a half-metre dent on the bonnet finds vertices.
TEST_P(EveryShape, BuildsStandsOnItsWheelsAndTakesADent) {
  const CarProportions& p = GetParam();
  GameObject* car = Car(p.shape);
  h.Step(60);
  CarBodyMesh& body = Body(car);
  ASSERT_NE(body.mesh(), nullptr);
  EXPECT_GE(body.mesh()->vertexCount(), 2000u);
  for (const char* part : {"Cabin/Windows", "Trim", "Headlamps", "Taillamps", "HeadlightL", "HeadlightR"}) {
    EXPECT_NE(car->transform().Find(part), nullptr) << part;
  }
  EXPECT_EQ(car->transform().Find("LightBar") != nullptr, p.shape == CarShape::Police);
  EXPECT_EQ(car->transform().Find("TaxiSign") != nullptr, p.shape == CarShape::Taxi);
  EXPECT_EQ(car->GetComponent<kit::CarController>()->wheelsOnGround(), 4);
  for (const char* wheel : kWheels) {
    const Transform& w = WheelModel(car, wheel);
    EXPECT_NEAR(w.position().y, p.wheelRadius, 0.06f) << p.name << " " << wheel << " touches the road";
  }
  EXPECT_GT(LowestY(body.transform(), *body.mesh()), 0.08f) << p.name << " body clears the road";

  // Whoever drives shows through the glass: it lets light through, and no paint is behind it.
  const Transform& glass = *car->transform().Find("Cabin/Windows");
  const auto* panes = glass.gameObject().GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(panes->sharedMaterial()->blend(), engine::BlendMode::Alpha) << p.name;
  const auto* cabin = car->transform().Find("Cabin")->gameObject().GetComponent<engine::MeshRenderer>();
  float paneLow = 1e9f, paneHigh = -1e9f;
  for (const glm::vec3& v : panes->mesh()->vertices()) {
    // Windows is a child of Cabin, so adding its local height puts the panes in the same space as
    // the cabin's vertices. This holds while the glass is neither turned nor scaled against the
    // cabin.
    paneLow = std::min(paneLow, glass.localPosition().y + v.y);
    paneHigh = std::max(paneHigh, glass.localPosition().y + v.y);
  }
  const auto& corner = cabin->mesh()->vertices();
  const auto tris = cabin->mesh()->GetTriangles(0);
  int behindGlass = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const float low = std::min({corner[tris[i]].y, corner[tris[i + 1]].y, corner[tris[i + 2]].y});
    const float high = std::max({corner[tris[i]].y, corner[tris[i + 1]].y, corner[tris[i + 2]].y});
    // Counts a triangle that lies wholly inside the height band of the glass, less 2 cm at both
    // edges. With panes from 0.0 to 0.5, one from 0.1 to 0.4 counts, while a pillar from 0.0 to
    // 0.5 reaches past the band and does not.
    behindGlass += (low > paneLow + 0.02f && high < paneHigh - 0.02f) ? 1 : 0;
  }
  EXPECT_EQ(behindGlass, 0) << p.name << " paints over its windows from inside";
  EXPECT_GT(tris.size(), 300u) << p.name << " keeps its roof and lower cabin";

  // A point on the bonnet in the shell's own space, 0.4 of the length ahead of the centre: on a 4
  // m body that is 1.6 m, with the nose ending at 2 m. The top is lowered by noseDrop there.
  const glm::vec3 bonnet = body.transform().TransformPoint(
      glm::vec3(0, p.body.size.y * 0.5f - p.body.noseDrop, p.body.size.z * 0.4f));
  EXPECT_GE(body.Dent(bonnet, 0.5f, 0.1f), 8) << p.name;
}

// One test per shape, with the shape's name as the suffix; googletest accepts only letters, digits
// and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Shapes, EveryShape,
                         ::testing::ValuesIn(AllCarShapes().begin(), AllCarShapes().end()),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CarModelScene, WheelsRollByDistanceOverRadius) {
  GameObject* car = Car(CarShape::Sedan);
  auto* controller = car->GetComponent<kit::CarController>();
  h.Step(40);
  controller->SetDriveMode(kit::DriveMode::External);
  controller->SetExternalInput({.throttle = 0.6f});
  const glm::vec3 start = car->transform().position();
  Unwrapped front, rear;
  for (int i = 0; i < 200; ++i) {
    h.Step();
    // Rolling turns the wheel's forward axis in the car's up-forward plane.
    for (auto [wheel, angle] : {std::pair{"WheelFL", &front}, std::pair{"WheelRR", &rear}}) {
      // Unwrapped is right only while a wheel turns less than 180 degrees per frame; at a radius
      // of 0.3 m and 0.02 s frames that means below about 47 m/s.
      angle->Sample(PlaneAngle(car->transform(), WheelModel(car, wheel), {0, 0, 1}, {0, 0, 1}, {0, -1, 0}));
    }
  }
  const float distance = glm::length(car->transform().position() - start);
  ASSERT_GT(distance, 10.0f);
  // Distance over radius is the turn in radians: 10 m on a 0.3 m wheel is 33.3 rad, or about 1910
  // degrees. The straight line from the start serves as the path because no steering is given.
  const float expected = glm::degrees(distance / content::vehicles::Proportions(CarShape::Sedan).wheelRadius);
  EXPECT_NEAR(front.total(), expected, expected * 0.05f);
  EXPECT_NEAR(rear.total(), expected, expected * 0.05f);
}

TEST_F(CarModelScene, SteeringTurnsTheFrontWheelsOnly) {
  struct Case {
    float steer;
    float sign;
  };
  for (const Case c : {Case{1, 1}, Case{-1, -1}}) {
    // The car of the first case is still in the scene with its input set, so the second one is
    // built 40 m to its side.
    GameObject* car = Car(CarShape::Hatchback, {c.steer * 20, 1, 0});
    auto* controller = car->GetComponent<kit::CarController>();
    h.Step(40);
    controller->SetDriveMode(kit::DriveMode::External);
    controller->SetExternalInput({.throttle = 0.2f, .steer = c.steer});
    h.StepGameSeconds(0.6);
    for (const char* wheel : kWheels) {
      // The axle's heading in the car's ground plane: positive turns the front to the right.
      const float heading =
          PlaneAngle(car->transform(), WheelModel(car, wheel), {1, 0, 0}, {1, 0, 0}, {0, 0, -1});
      if (wheel[5] == 'F') {
        EXPECT_GT(heading * c.sign, 15.0f) << wheel << " steer " << c.steer;
      } else {
        EXPECT_NEAR(heading, 0.0f, 1.0f) << wheel;
      }
    }
  }
}

// Copy on write: a dent gives that car its own shell; the other car of the shape, and one built
// afterwards, still draw the shared one, untouched.
TEST_F(CarModelScene, DentMarksThatCarAlone) {
  GameObject* a = Car(CarShape::Suv, {-5, 1, 0});
  GameObject* b = Car(CarShape::Suv, {5, 1, 0});
  h.Step(30);
  const auto shared = Body(a).mesh();
  ASSERT_EQ(Body(b).mesh(), shared);
  // A copy, not a reference, so that it would still hold the old positions if a dent wrote to the
  // shared mesh.
  const auto before = shared->vertices();

  // The point lies about 40 m ahead of the car, out of the 0.5 m reach; a dent that moves nothing
  // must not give the car its own mesh either.
  EXPECT_EQ(Body(a).Dent(glm::vec3(-5, 1, 40), 0.5f, 0.1f), 0) << "a miss";
  EXPECT_TRUE(Body(a).sharesMesh());
  EXPECT_EQ(Body(a).mesh(), shared);

  const Transform& shell = Body(a).transform();
  const glm::vec3 side = shell.TransformPoint(glm::vec3(-0.89f, 0.0f, 0.5f));
  const int moved = Body(a).Dent(side, 0.5f, 0.12f);
  EXPECT_GT(moved, 8);
  EXPECT_FALSE(Body(a).sharesMesh());
  ASSERT_NE(Body(a).mesh(), shared);
  EXPECT_EQ(shared->vertices(), before);
  EXPECT_EQ(Body(b).mesh(), shared);
  EXPECT_TRUE(Body(b).sharesMesh());
  float deepest = 0;
  const auto& dented = Body(a).mesh()->vertices();
  for (size_t i = 0; i < dented.size(); ++i) deepest = std::max(deepest, glm::distance(dented[i], before[i]));
  EXPECT_GT(deepest, 0.06f);
  EXPECT_LE(deepest, 0.12f + 1e-4f);
  // The shell's seams hold a vertex per face; a dent across one must not tear it open.
  std::map<std::tuple<int, int, int>, size_t> first;
  int seams = 0;
  int torn = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    // Positions rounded to a tenth of a millimetre serve as the key, so vertices of different
    // faces at one spot meet in one entry: 0.50001 and 0.50003 both become 5000. The first vertex
    // stays in the map, and later ones are compared with it.
    const glm::ivec3 key(glm::round(before[i] * 1e4f));
    auto [at, fresh] = first.try_emplace({key.x, key.y, key.z}, i);
    if (fresh) continue;
    ++seams;
    torn += glm::distance(dented[i], dented[at->second]) > 1e-5f ? 1 : 0;
  }
  // Without enough doubled vertices the torn count would be 0 for lack of pairs.
  EXPECT_GT(seams, 100);
  EXPECT_EQ(torn, 0);

  // A second dent edits the car's own copy in place.
  const auto own = Body(a).mesh();
  // Edits the vertices that dented refers to, so the comparisons with before have to come first.
  Body(a).Dent(side + glm::vec3(0, 0, 0.3f), 0.5f, 0.1f);
  EXPECT_EQ(Body(a).mesh(), own);
  GameObject* c = Car(CarShape::Suv, {15, 1, 0});
  EXPECT_EQ(Body(c).mesh(), shared);
}

TEST_F(CarModelScene, PoliceBarAlternatesRedAndBlue) {
  GameObject* car = Car(CarShape::Police);
  auto* bar = car->GetComponentInChildren<PoliceLightBar>();
  ASSERT_NE(bar, nullptr);
  int switches = 0;
  bool wasRed = false;
  h.Step();
  for (int i = 0; i < 100; ++i) {
    h.Step();
    EXPECT_NE(bar->redLit(), bar->blueLit());
    const float red = bar->redLamp->color().r;
    const float blue = bar->blueLamp->color().b;
    EXPECT_EQ(red > 0.5f, bar->redLit());
    EXPECT_EQ(blue > 0.5f, bar->blueLit());
    if (i > 0 && bar->redLit() != wasRed) ++switches;
    wasRed = bar->redLit();
  }
  // Two seconds at a quarter second a half: about eight changes.
  EXPECT_GE(switches, 6);
  EXPECT_LE(switches, 9);
}

TEST_F(CarModelScene, TailLampsBrightenWhenBrakingAndHeadlightsFollowNight) {
  GameObject* driven = Car(CarShape::Sedan, {-5, 1, 0});
  GameObject* parked = Car(CarShape::Van, {5, 1, 0});
  auto* controller = driven->GetComponent<kit::CarController>();
  auto* lamps = driven->GetComponent<CarLights>();
  h.Step(30);
  EXPECT_FALSE(parked->GetComponent<CarLights>()->braking()) << "a parked car's hand brake lights nothing";
  controller->SetDriveMode(kit::DriveMode::External);
  controller->SetExternalInput({.throttle = 1});
  // Two seconds at full throttle give the car forward speed. Reversed throttle counts as braking
  // while it still rolls forward, so the lamps are read after just 3 frames, 0.06 s.
  h.StepGameSeconds(2);
  EXPECT_FALSE(lamps->braking());
  const float cruising = lamps->tailLamp->color().r;
  controller->SetExternalInput({.throttle = -1});
  h.Step(3);
  EXPECT_TRUE(lamps->braking());
  EXPECT_GT(lamps->tailLamp->color().r, cruising + 0.3f);

  for (GameObject* car : {driven, parked}) {
    for (const auto& light : car->GetComponent<CarLights>()->headlights) EXPECT_FALSE(light->enabled());
  }
  content::vehicles::SetNightLights(true);
  for (GameObject* car : {driven, parked}) {
    for (const auto& light : car->GetComponent<CarLights>()->headlights) {
      EXPECT_TRUE(light->enabled());
      EXPECT_EQ(light->type(), engine::LightType::Spot);
      // 0.95 is the cosine of about 18 degrees, which leaves the beam room to dip.
      EXPECT_GT(glm::dot(light->direction(), car->transform().forward()), 0.95f) << "shines ahead";
    }
  }
  // The setting lives outside the cars, so it is put back for tests that follow in the same
  // process.
  content::vehicles::SetNightLights(false);
  EXPECT_FALSE(parked->GetComponent<CarLights>()->headlights[0]->enabled());
}

// In a generated city the lamps follow the city's night: cars already there and cars built after
// the switch alike, and back off at dawn.
TEST_F(CarModelScene, CarsInACityFollowItsNightAlsoWhenBuiltLater) {
  content::city::CityParams p;
  p.blocksX = 2;
  p.blocksZ = 2;
  content::city::BuildCity(content::city::GenerateCity(p), content::city::CityStyle::Normal);
  GameObject* before = Car(CarShape::Sedan, {-5, 1, 0});
  h.Step();
  content::city::SetCityNight(true);
  GameObject* after = Car(CarShape::Taxi, {5, 1, 0});
  // A step follows each switch of the city's night so that the cars can take it over before the
  // lamps are read.
  h.Step();
  const auto on = [](GameObject* car) { return car->GetComponent<CarLights>()->headlights[1]->enabled(); };
  EXPECT_TRUE(on(before));
  EXPECT_TRUE(on(after));
  content::city::SetCityNight(false);
  h.Step();
  EXPECT_FALSE(on(before));
  EXPECT_FALSE(on(after));
}

TEST_F(CarModelScene, PaintVariesWithTheSeed) {
  std::vector<glm::vec4> paints;
  for (uint32_t seed = 0; seed < 8; ++seed) {
    GameObject* car = Car(CarShape::Sedan, {static_cast<float>(seed) * 4, 1, 0}, seed);
    paints.push_back(car->GetComponent<CarModel>()->paint);
    EXPECT_EQ(car->transform()
                  .Find("Body")
                  ->gameObject()
                  .GetComponent<engine::MeshRenderer>()
                  ->sharedMaterial()
                  ->color(),
              paints.back());
  }
  // std::unique drops only neighbours that are equal, so equal paints have to be brought together
  // first. The weights keep colours with swapped channels apart: pure red gives 1, pure green 2,
  // pure blue 4.
  std::sort(paints.begin(), paints.end(),
            [](auto& x, auto& y) { return x.r + 2 * x.g + 4 * x.b < y.r + 2 * y.g + 4 * y.b; });
  EXPECT_GE(std::unique(paints.begin(), paints.end()) - paints.begin(), 5);
  EXPECT_EQ(Car(CarShape::Sedan, {0, 1, 20}, 3)->GetComponent<CarModel>()->paint,
            Car(CarShape::Sedan, {6, 1, 20}, 3)->GetComponent<CarModel>()->paint);
}

}  // namespace
