#pragma once
// The free-play controller: holds the scene objects the player's on-foot, vehicle, helicopter and
// jetpack modes switch between, owns the on-screen controls' values the kit's controllers read,
// shows the extra-health hearts, banks play time, turns the sky, and answers the HUD's buttons.
// Leaving the scene (home, restart) and death are handled here too.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/unlocks/InPlayUnlocks.h"

namespace engine {
class Animator;
class Button;
class Material;
class Rigidbody;
}  // namespace engine

namespace kit {
class CharacterInput;
class HelicopterController;
class VehicleFollowCamera;
class Health;
class ParachuteController;
struct DamageInfo;
}  // namespace kit

namespace game {

enum class ControlMode : int { simple = 1, touch = 2 };

// What the player currently sits in, as the seat that put them there reports it.
struct Riding {
  bool car = false;
  bool bike = false;
  float speed = 0;  // km/h
};

class Game_Manager : public engine::Behaviour, public InPlayUnlocks {
 public:
  static Game_Manager* Instance();

  // The on-screen controls, read by the car, bike and character controllers in touch mode.
  static inline float accelFwd = 0;
  static inline float accelBack = 0;
  static inline float steerAmount = 0;
  static inline bool shift = false;
  static inline bool brake = false;
  static inline bool driving = false;
  static inline bool jump = false;

  std::vector<std::shared_ptr<engine::Material>> skyMaterials;
  std::array<engine::Ref<engine::GameObject>, 3> healthHearts;
  engine::Ref<engine::GameObject> Stamina;
  bool bJetPackOn = false;
  bool bHeliCopter = false;
  engine::Ref<engine::GameObject> jetPackParticles, jetPack;
  int Adcount = 0;
  bool bjetpack = false;
  bool bjetpackGunControls = false;
  engine::Ref<engine::GameObject> JetPackControl;
  engine::Ref<engine::Button> jetPackOff;
  std::vector<engine::Ref<engine::GameObject>> PlayerControl;
  float timeElapsed = 0;
  float totalTime = 0;
  engine::Ref<engine::GameObject> btnPause;
  engine::Ref<engine::Button> MobileButton;
  engine::Ref<engine::GameObject> gunsWindow;
  engine::Ref<engine::GameObject> thirdpersonCamera;
  engine::Ref<engine::GameObject> mainCamera;
  engine::Ref<engine::GameObject> cameraMove;
  engine::Ref<engine::GameObject> ThirdPersonBody;
  engine::Ref<engine::GameObject> Player;
  engine::Ref<engine::GameObject> fadingPanel;
  engine::Ref<engine::GameObject> getInHelicopter, getOutHelicopter;
  engine::Ref<engine::GameObject> helicopterCtrl;
  engine::Ref<engine::GameObject> thirdPersonCtrl;
  ControlMode controlMode = ControlMode::simple;
  engine::Ref<engine::GameObject> getInVehicle;
  engine::Ref<engine::GameObject> getOutVehicle;
  engine::Ref<kit::VehicleFollowCamera> vehicleCamera;
  float drivingTimer = 0;
  engine::Ref<engine::GameObject> gunHandler, meleHandler, gunButton;
  int countAdV = 0;
  int countAdH = 0;
  engine::Ref<kit::CharacterInput> tpInput;
  bool Parachutebool = false;
  engine::Ref<kit::HelicopterController> helicopter;
  // Sidewalk points a dead player comes back at; the nearest one is taken.
  std::vector<glm::vec3> playerSwpawn;

  // Who seated the player answers what they ride; until a seat is plugged in, nothing is ridden.
  std::function<Riding()> riding;

  // --- Buttons. ---
  void VehicleAccelForward(float amount) { accelFwd = amount; }
  void VehicleAccelBack(float amount) { accelBack = amount; }
  void VehicleSteer(float amount);
  void VehicleHandBrake(bool HBrakeing) { brake = HBrakeing; }
  void VehicleShift(bool Shifting) { shift = Shifting; }
  void Jumping() { jump = true; }
  void BACK();
  void CameraSwitch();
  void PauseScene();
  void Home();
  void Reset();
  void Quit();
  void MobileButtonONOF();
  void PlayerHealthIncrease();
  void GetInVehicl();
  void GetOutVehicle();
  void GettingInHelicopter();
  void GettingOutHelicopter();
  void JetPack();
  void JetPackClose();

  // True once 60 banked minutes stopped the per-frame work.
  bool frameWorkStopped() const { return stopped_; }

  Game_Manager();
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  kit::Health* PlayerHealth() const;
  engine::Animator* PlayerAnimator() const;
  void HealthReward();
  void Hearts();
  void BankPlayTime();
  void StopRadio();
  void ShowInterstitialOnEven(int count);
  void OnPlayerDead();

  engine::Coroutine Delay();
  engine::Coroutine Wait();
  engine::Coroutine CameraWait();
  engine::Coroutine SmoothCameraSwitch(engine::Ref<engine::GameObject> third,
                                       engine::Ref<engine::GameObject> vehicle);
  engine::Coroutine FadeIntoHelicopter();
  engine::Coroutine FadeOutOfHelicopter();
  engine::Coroutine ComeBackAfterDeath();

  std::shared_ptr<engine::Material> sky_;
  bool stopped_ = false;
  engine::Subscription death_;
};

}  // namespace game
