#pragma once
// The police and gang units the police spawner creates, by resource path. Their names are what
// the wanted level tells them apart by: melee officers contain "AI_MelePolice", armed ones
// "AIPoliceManBlue", and the two police cars are "PoliceVehicleSimple" and "PoliceVehicleSUV".

#include <string>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace content::police {

inline constexpr const char* kMeleeOfficer = "Police/AI_MelePolice";
inline constexpr const char* kArmedOfficer = "Police/AIPoliceManBlue";
inline constexpr const char* kPoliceCar = "Police/PoliceVehicleSimple";
inline constexpr const char* kPoliceSuv = "Police/PoliceVehicleSUV";
inline constexpr const char* kGangCar = "Police/GangsterCar";
inline constexpr const char* kGangBossCar = "Police/GangsterBossCar";

// An officer on foot, chasing whoever is tagged "Player": melee or armed.
engine::GameObject* MakeOfficer(const std::string& name, bool armed);

void RegisterPoliceTemplates();

}  // namespace content::police
