/*
 * Builds officers and self-driving chase cars from components and registers one factory per
 * resource path. A chase car combines a model, a road driver, a planning agent, a seated figure
 * and a chase component that is given the agent and the figure. Police cars also carry two
 * switched-off armed officers, made by the same function as the officers on foot. Gang cars go
 * through the same builder and skip the police part.
 */
#include "content/police/PoliceTemplates.h"

#include <cstdint>

#include "content/people/HumanRig.h"
#include "content/people/PersonBuilder.h"
#include "content/people/PersonLook.h"
#include "content/police/OfficerMarksmanship.h"
#include "content/vehicles/CarModel.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Light.h"
#include "game/police/AIVehicleChasePlayer.h"
#include "game/police/CarHitEvents.h"
#include "game/police/DistantDespawner.h"
#include "game/police/PoliceMarksman.h"
#include "game/police/PoliceSiren.h"
#include "game/police/Vehicle.h"
#include "game/police/WantedEvents.h"
#include "kit/character/AIArmedPolice.h"
#include "kit/character/AIMeleePolice.h"
#include "kit/character/CharacterBody.h"
#include "kit/character/DetachFromParent.h"
#include "kit/character/Health.h"
#include "kit/character/MeleeManager.h"
#include "kit/character/ShooterManager.h"
#include "kit/traffic/RoadChaseDriver.h"
#include "kit/traffic/VehicleRecord.h"

namespace content::police {

namespace {

using engine::GameObject;
using vehicles::CarShape;

// What sets one chase car apart from another. The seed goes to the model builder and, for a gang
// car, also to the driver's look; police drivers ignore it and use the shared police look.
struct CarLook {
  CarShape shape;
  uint32_t seed;
  bool police;
};

// A person sitting at the wheel, for the look only.
GameObject* SeatDriver(GameObject& car, const people::PersonLook& look) {
  GameObject* driver = people::BuildPerson(look, "Driver", &car.transform());
  // The offset is in the car's own space, to one side of the centre line and below the car's
  // origin, so it fits only while the models share roughly the same cabin.
  driver->transform().SetLocalPosition({-0.4f, -0.55f, -0.1f});
  if (auto* animator = driver->GetComponentInChildren<engine::Animator>(true))
    animator->SetBool("DriveCar", true);
  return driver;
}

// Red and blue lamps the siren throws over the street around the car.
void AddSiren(GameObject& car) {
  auto* siren = car.AddComponent<game::PoliceSiren>();
  // One pass per side: -1 makes the red lamp at x = -0.5 and +1 the blue one at x = 0.5. Each lamp
  // goes into the siren's list of its own colour.
  for (float side : {-1.0f, 1.0f}) {
    GameObject* lamp = GameObject::Create(side < 0 ? "SirenRed" : "SirenBlue", &car.transform());
    lamp->transform().SetLocalPosition({side * 0.5f, 1.6f, 0});
    auto* light = lamp->AddComponent<engine::Light>();
    light->SetType(engine::LightType::Point);
    light->SetColor(side < 0 ? glm::vec4(1, 0.1f, 0.08f, 1) : glm::vec4(0.1f, 0.3f, 1, 1));
    light->SetIntensity(3);
    light->SetRange(14);
    (side < 0 ? siren->redLight : siren->blueLight).push_back(lamp);
  }
}

// A car that drives itself after the player by road and pulls up next to them.
GameObject* MakeChaseCar(const char* name, const CarLook& look) {
  kit::CarBuild build;
  build.name = name;
  GameObject* car = vehicles::MakeCarModel(look.shape, look.seed, build);
  car->AddComponent<kit::VehicleRecord>()->status = kit::VehicleStatus::AI;
  car->AddComponent<kit::RoadChaseDriver>();
  // The agent plans on the roads; the car's own driver moves the body along that way.
  auto* agent = car->AddComponent<engine::NavMeshAgent>();
  agent->SetAreaMask(engine::kNavVehicleAreas);
  agent->SetRadius(1.2f);
  agent->SetSpeed(12);
  // With both updates off the agent leaves the transform alone. Left on, the agent and the road
  // driver would both move the car.
  agent->SetUpdatePosition(false);
  agent->SetUpdateRotation(false);
  auto* chase = car->AddComponent<game::AIVehicleChasePlayer>();
  chase->agent = agent;
  chase->Driver =
      SeatDriver(*car, look.police ? people::PersonLook::Police() : people::PersonLook::FromSeed(look.seed));
  // A gang car skips this block: it gets no tag, officers, siren or AIVehicleChase, and its chase
  // component keeps Police1 and Police2 at their defaults.
  if (look.police) {
    car->SetTag("Police");
    // Both names still contain "AIPoliceManBlue", so an officer from a car is told apart by name
    // just like an armed one made on foot.
    GameObject* officers[2]{};
    for (int i = 0; i < 2; ++i) {
      // They get out on either side of the car.
      officers[i] = MakeOfficer(i == 0 ? "AIPoliceManBlueCar1" : "AIPoliceManBlueCar2", true);
      officers[i]->transform().SetParent(&car->transform(), false);
      officers[i]->transform().SetLocalPosition({i == 0 ? -1.6f : 1.6f, -0.6f, 0});
      // The detaching component is added disabled and the officer is inactive, so the pair rides
      // along as children of the car until something switches them on.
      officers[i]->AddComponent<kit::DetachFromParent>()->SetEnabled(false);
      officers[i]->SetActive(false);
    }
    chase->Police1 = officers[0];
    chase->Police2 = officers[1];
    AddSiren(*car);
    car->AddComponent<game::AIVehicleChase>();
  }
  car->AddComponent<game::Vehicle>();
  car->AddComponent<game::DistantDespawner>()->vehicle = true;
  game::AddFrontTrigger(*car);
  return car;
}

}  // namespace

// Both kinds share the figure, body, health, agent and melee manager; `armed` then decides the
// rest. Armed officers keep the melee manager beside their gun.
GameObject* MakeOfficer(const std::string& name, bool armed) {
  GameObject* cop = people::BuildPerson(people::PersonLook::Police(), name);
  cop->SetTag("Police");
  // Kinematic, so physics forces do not push the body around while the agent walks it.
  kit::AddCharacterBody(*cop, {.kinematic = true});
  cop->AddComponent<kit::Health>();
  auto* agent = cop->AddComponent<engine::NavMeshAgent>();
  agent->SetRadius(0.35f);
  agent->SetAngularSpeed(360);
  cop->AddComponent<kit::MeleeManager>();
  auto* events = cop->AddComponent<game::WantedEvents>();
  if (armed) {
    // The muzzle is set only when the figure has a skeleton; without one the gun keeps its
    // default.
    auto* gun = cop->AddComponent<kit::ShooterManager>();
    if (auto* skeleton = cop->GetComponentInChildren<engine::Skeleton>(true))
      gun->SetMuzzle(people::HumanAttachment(*skeleton, "WeaponPoint"));
    // They come from as far as the police spawner puts them.
    cop->AddComponent<kit::AIArmedPolice>()->sightDistance = 120;
    cop->AddComponent<game::PoliceMarksman>()->byStars = OfficerMarksmanship();
    // Only armed officers change this event; a melee officer keeps the default of WantedEvents.
    events->onDeath = game::WantedEvent::PoliceDown;
  } else {
    cop->AddComponent<kit::AIMeleePolice>();
  }
  cop->AddComponent<game::DistantDespawner>()->human = true;
  return cop;
}

// Shape and seed are fixed per template. The police SUV and the gang boss car share a shape and
// differ in seed, 11 against 3, and in the police flag.
void RegisterPoliceTemplates() {
  engine::Resources::Register(kMeleeOfficer, [] { return MakeOfficer("AI_MelePolice", false); });
  engine::Resources::Register(kArmedOfficer, [] { return MakeOfficer("AIPoliceManBlue", true); });
  engine::Resources::Register(kPoliceCar, [] {
    return MakeChaseCar("PoliceVehicleSimple", {CarShape::Police, 7, true});
  });
  engine::Resources::Register(kPoliceSuv, [] {
    return MakeChaseCar("PoliceVehicleSUV", {CarShape::Suv, 11, true});
  });
  engine::Resources::Register(kGangCar, [] {
    return MakeChaseCar("GangsterCar", {CarShape::Sports, 23, false});
  });
  engine::Resources::Register(kGangBossCar, [] {
    return MakeChaseCar("GangsterBossCar", {CarShape::Suv, 3, false});
  });
}

}  // namespace content::police
