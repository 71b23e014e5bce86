#pragma once
// The player's phone: take it out, dial up to four digits and call. Listed numbers bring a car, a
// bike or a prop beside the player; 4707 sends the helicopter away, 6040 the police. A button
// orders the jetpack. Indoors the phone refuses to call. Every second opening and every second
// call shows an interstitial.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/phone/CheatCodeData.h"

namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine

namespace game {

// What calling 6040 asks of the police; the police system plugs itself in here.
struct PhonePolice {
  // At once: the police spawner's limits and counts of humans and vehicles to 0, its human
  // templates emptied.
  std::function<void()> stopSpawning;
  // A second later: the wanted-level controller's counters back to 0 (the traffic spawner's
  // police count the phone zeroes itself).
  std::function<void()> resetCounters;
  // The five wanted-level stars.
  std::array<engine::Ref<engine::GameObject>, 5> Star;
};

class CellPhoneHandler : public engine::Behaviour {
 public:
  // Never set by the phone (kept for whoever wants to claim it).
  static inline engine::Ref<CellPhoneHandler> Instance;

  engine::Ref<engine::Button> CallButton;
  engine::Ref<engine::GameObject> mobileMainPanel;
  engine::Ref<engine::GameObject> MobilePhone;
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> mobile;
  std::string objectName = "Helicopter";
  engine::Ref<engine::Text> phoneNumberText;
  engine::Ref<engine::Text> waitText;
  std::vector<std::shared_ptr<CheatCodeData>> cheatCodeList;
  bool numberNotEnteryet = true;
  bool lastNumberEntered = false;
  int numberlength = 0;
  int temp = 0;
  int countAd = 0;
  int Adcount = 0;

  // Plugs. The call button the vehicle-entry code keeps (switched off while the player touches a
  // building); CallButton when unset. The player's animator. The police, for 6040.
  engine::Ref<engine::Button> driveCallButton;
  engine::Ref<engine::Animator> animator;
  PhonePolice police;

  void Mobile();
  void BackButton();
  void OffMobile();
  void TypeNumber(const std::string& number);
  void Erase();
  void EraseDoc();
  void EnterCheatCode();
  void JetPackCall();
  void InHome();
  void DocumentButton() {}
  void GalleryButton() {}

  void OnEnable() override;
  void Update() override;

 private:
  engine::Button* DriveCallButton() const;
  std::string Dialled() const;
  void ResetNumber();
  void Play(const char* state) const;
  void SetBool(const char* name, bool value) const;
  void ShowWeapons(bool on) const;
  void ShowWait(const char* text);
  void HidePhone();
  static void ShowInterstitial();

  engine::Coroutine PutAway();
  engine::Coroutine Pending();
  engine::Coroutine RemovePolice();
  engine::Coroutine JetPackOrder();
  engine::Coroutine Refuse();
};

}  // namespace game
