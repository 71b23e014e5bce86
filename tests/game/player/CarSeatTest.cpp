// Whoever sits in a car, the player climbing into a parked one or a chase car's own driver, sits
// inside it: head under the roof and behind the glass, hips on the seat, feet in the footwell,
// hands forward at the wheel. Measured on the posed rig against the car's drawn shells.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "content/people/HumanRig.h"
#include "content/police/PoliceTemplates.h"
#include "content/vehicles/CarModel.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/Game_Manager.h"
#include "kit/traffic/VehicleRecord.h"
#include "kit/vehicles/CarComponents.h"
#include "tests/game/player/FreePlayGame.h"

namespace {

using content::people::HumanJoint;
using content::vehicles::CarModel;
using content::vehicles::CarShape;
using engine::GameObject;
using freeplay_test::FreePlayGame;

// The drawn roof is a bare surface; the headliner under it takes this much.
constexpr float kRoofPanel = 0.03f;
// What a head (hair and all) keeps clear of the roof, the glass and the pillars.
constexpr float kHeadSpare = 0.02f;

// A convex shell (the cabin, the body) as the planes of its triangles, each facing out.
class Shell {
 public:
  // The parts together close the shell (the cabin is open behind its glass).
  explicit Shell(std::initializer_list<const GameObject*> parts) {
    for (const GameObject* part : parts) {
      const engine::Mesh& mesh = *part->GetComponent<engine::MeshRenderer>()->mesh();
      std::vector<glm::vec3> world;
      for (const glm::vec3& v : mesh.vertices()) world.push_back(part->transform().TransformPoint(v));
      glm::vec3 centre(0.0f);
      for (const glm::vec3& v : world) centre += v;
      centre /= static_cast<float>(world.size());
      for (const glm::vec3& v : world) {
        low_ = std::min(low_, v.y);
        high_ = std::max(high_, v.y);
      }
      const auto tris = mesh.GetTriangles(0);
      for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const glm::vec3 a = world[tris[i]], b = world[tris[i + 1]], c = world[tris[i + 2]];
        glm::vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-7f) continue;
        n = glm::normalize(n);
        if (glm::dot(n, a - centre) < 0) n = -n;
        planes_.push_back({n, glm::dot(n, a)});
      }
    }
  }
  // How far `p` is inside every face; negative when it is outside.
  float Clearance(const glm::vec3& p) const {
    float least = std::numeric_limits<float>::max();
    for (const Plane& plane : planes_) least = std::min(least, plane.d - glm::dot(plane.n, p));
    return least;
  }
  float low() const { return low_; }
  float high() const { return high_; }

 private:
  struct Plane {
    glm::vec3 n;
    float d;
  };
  std::vector<Plane> planes_;
  float low_ = std::numeric_limits<float>::max();
  float high_ = std::numeric_limits<float>::lowest();
};

const GameObject& PartOf(const GameObject& car, const char* name) {
  const engine::Transform* t = car.transform().Find(name);
  EXPECT_NE(t, nullptr) << car.name() << " has no " << name;
  return t->gameObject();
}

glm::vec3 Joint(const engine::Skeleton& rig, HumanJoint j) {
  return rig.joint(static_cast<int>(j))->position();
}

// Checks one seated figure against its car, over a stretch of the steering loop.
void ExpectSeatedInside(engine::Harness& h, const GameObject& person, const GameObject& car,
                        const std::string& who) {
  const auto* rig = person.GetComponentInChildren<engine::Skeleton>(true);
  ASSERT_NE(rig, nullptr) << who;
  const float crown = content::people::HumanCrownAboveHeadJoint();
  // 2.4 s of the seated loop, sampled: the wheel turning leans the chest and moves the hands.
  for (int sample = 0; sample < 6; ++sample) {
    h.StepGameSeconds(0.4);
    const Shell cabin({&PartOf(car, "Cabin"), &PartOf(car, "Cabin/Windows")});
    const Shell body({&PartOf(car, "Body")});
    const engine::Transform& head = *rig->joint(static_cast<int>(HumanJoint::Head));
    const glm::vec3 top = head.TransformPoint(glm::vec3(0, crown, 0));
    const std::string at = who + " at sample " + std::to_string(sample);

    EXPECT_LT(top.y, cabin.high() - kRoofPanel - kHeadSpare) << at << ": the head comes through the roof";
    EXPECT_GT(cabin.Clearance(top), kRoofPanel + kHeadSpare)
        << at << ": the crown is not inside the cabin, clear of roof, glass and pillars";
    const glm::vec3 face = head.TransformPoint(glm::vec3(0, crown * 0.5f, 0.11f));
    EXPECT_GT(cabin.Clearance(face), 0.0f) << at << ": the face is through the windscreen";

    const float floor = body.low();
    const glm::vec3 pelvis = Joint(*rig, HumanJoint::Pelvis);
    EXPECT_GT(pelvis.y - 0.10f, floor + 0.05f) << at << ": the hips are not above the floor";
    EXPECT_GT(body.Clearance(pelvis), 0.0f) << at << ": the hips are outside the car";
    for (HumanJoint foot : {HumanJoint::LeftFoot, HumanJoint::RightFoot}) {
      const glm::vec3 ankle = Joint(*rig, foot);
      EXPECT_GT(ankle.y - content::people::kAnkleHeight, floor - 0.01f)
          << at << ": a foot is through the floor";
      EXPECT_GT(body.Clearance(ankle), 0.0f) << at << ": a foot is outside the footwell";
    }
    // Hands forward of the chest, inside the car, where a wheel would be.
    const glm::vec3 forward = car.transform().forward();
    const glm::vec3 chest = Joint(*rig, HumanJoint::Chest);
    for (HumanJoint hand : {HumanJoint::LeftHand, HumanJoint::RightHand}) {
      const glm::vec3 p = Joint(*rig, hand);
      EXPECT_GT(glm::dot(p - chest, forward), 0.2f) << at << ": a hand is not out at the wheel";
      EXPECT_TRUE(cabin.Clearance(p) > 0.0f || body.Clearance(p) > 0.0f)
          << at << ": a hand is outside the car";
    }
  }
}

// The parked car of `shape` nearest to `from`, one the player may drive.
GameObject* ParkedCarOfKind(CarShape shape, const glm::vec3& from) {
  GameObject* best = nullptr;
  for (auto* model : GameObject::FindObjectsOfType<CarModel>()) {
    const auto* record = model->GetComponent<kit::VehicleRecord>();
    if (model->shape != shape || !record || record->status != kit::VehicleStatus::EmptyOff) continue;
    const glm::vec3 at = model->transform().position();
    if (!best || glm::distance(at, from) < glm::distance(best->transform().position(), from))
      best = &model->gameObject();
  }
  return best;
}

// The player leaves the start car and is seated in a parked car of every kind, as the scene seats
// them at the start.
TEST(CarSeatTest, ThePlayerSitsInsideEveryKindOfCar) {
  FreePlayGame g;
  const glm::vec3 start = g.player().transform().position();
  for (CarShape shape : {CarShape::Sedan, CarShape::Hatchback, CarShape::Suv, CarShape::Pickup,
                         CarShape::Sports, CarShape::Van, CarShape::Taxi, CarShape::Police}) {
    const std::string kind = content::vehicles::Proportions(shape).name;
    ASSERT_TRUE(g.LeaveStartCar()) << kind;
    GameObject* car = ParkedCarOfKind(shape, start);
    ASSERT_NE(car, nullptr) << "free play parks no " << kind;
    // As the scene seats them: asked to drive, so the seat does not let them straight out again.
    game::Game_Manager::driving = true;
    g.drive().SeatAtOnce(*car);
    ExpectSeatedInside(g.h(), g.player(), *car, "the player in the " + kind);
    EXPECT_EQ(g.player().transform().parent(), car->GetComponent<kit::CarComponents>()->sitPoint.get())
        << kind;
    // The seat leans the figure back, not the player: cameras and aim read the player upright.
    EXPECT_GT(glm::dot(g.player().transform().up(), car->transform().up()), 0.9999f) << kind;
  }
}

// Chase cars bring their own driver, seated by the content on the car's seat.
TEST(CarSeatTest, ChaseCarDriversSitInsideTheirCars) {
  FreePlayGame g;
  for (const char* path :
       {content::police::kPoliceCar, content::police::kPoliceSuv, content::police::kGangCar}) {
    GameObject* car =
        engine::Instantiate(engine::Resources::Load(path), glm::vec3(0, 1.2f, 60), glm::quat(1, 0, 0, 0));
    ASSERT_NE(car, nullptr) << path;
    engine::Transform* driver = car->transform().Find("SitPoint/Driver");
    ASSERT_NE(driver, nullptr) << path;
    ExpectSeatedInside(g.h(), driver->gameObject(), *car, std::string("the driver of ") + path);
    car->SetActive(false);
  }
}

}  // namespace
