#pragma once
// Switches the on-foot and driving control panels as the player gets in and out, draws the
// dashboard (speed, gear, revolution needle, shift bar) while they drive, keeps the big map's zoom
// in range and answers the map zoom and repair buttons.

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Camera;
class Image;
class Text;
}  // namespace engine

namespace kit {
class VehicleRecord;
class VehicleFollowCamera;
}  // namespace kit

namespace game {

class PlayerHands;

struct Panels {
  engine::Ref<engine::GameObject> tachometer, miniMap, bigMap, vehicleControl, playerControl;
};

struct MapUI {
  engine::Ref<engine::Camera> miniMapView, bigMapView;
};

struct VehicleUI {
  engine::Ref<engine::Image> tachometerNeedle, barShiftGUI;
  engine::Ref<engine::Text> speedText, gearText;
};

// The gear text's colours.
inline constexpr glm::vec4 kGearForward{0, 1, 0, 1};
inline constexpr glm::vec4 kGearReverse{1, 0, 0, 1};
inline constexpr glm::vec4 kGearNeutral{1, 1, 1, 1};

class GameUI : public engine::Behaviour {
 public:
  static GameUI* Instance();
  // The map's player icon (a marker on the map layer, above the player).
  static engine::GameObject* instPlayerIcon();
  static void SetPlayerIcon(engine::GameObject* icon);

  Panels panels;
  MapUI mapUI;
  VehicleUI vehicleUI;
  int playerBikeStatus = 0;
  engine::Ref<engine::Transform> player, camera;
  int gearst = 0;
  float thisAngle = -150;
  engine::Ref<kit::VehicleRecord> AIVehicleComponent;
  glm::vec3 curPosBigMap{0};

  // Plugs. The vehicle damage system answers the repair button; the vehicle-entry code answers
  // whether the player rides a bike; the player's animator and hands take the bike's reverse pose.
  std::function<void()> repairVehicle;
  std::function<bool()> onBike;
  engine::Ref<engine::Animator> playerAnimator;
  engine::Ref<PlayerHands> playerHands;
  // Flight control panels (the helicopter's, the jetpack's): while one is shown the on-foot panel
  // stays hidden, since both lay their buttons under the same thumbs.
  std::vector<engine::Ref<engine::GameObject>> flightPanels;

  void MapSize(float value);
  void VehicleRepair();
  void ShowVehicleUI();

  // Needle angle for engine revolutions: revs / 20 - 175, kept within [-180, 90].
  static float NeedleAngle(float revs);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  kit::VehicleFollowCamera* FollowCamera() const;
  void SetGear(const glm::vec4& colour, const std::string& text);
};

}  // namespace game
