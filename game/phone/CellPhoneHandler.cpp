/*
 * Drives the phone from opening to call. Mobile toggles it through temp, TypeNumber builds the
 * number in phoneNumberText, and EnterCheatCode acts on it: Pending spawns what a listed number
 * brings, while 4707 and 6040 are handled on their own. The text field itself holds the dialled
 * number, so it must stay untouched until Pending has read it and reset it. The weapons are hidden
 * while the phone is out, and each way of closing it shows them again.
 */
#include "game/phone/CellPhoneHandler.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/player/Game_Manager.h"
#include "kit/traffic/TrafficSpawner.h"
#include "kit/traffic/TrafficSystem.h"

namespace game {

namespace {

// An unset reference is skipped, so a scene may leave out parts of the phone.
void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// The police cars the spawner makes, by their instance names.
bool IsPoliceCar(const engine::GameObject& go) {
  return go.name() == "PoliceVehicleSimple(Clone)" || go.name() == "PoliceVehicleSUV(Clone)";
}

}  // namespace

engine::Button* CellPhoneHandler::DriveCallButton() const {
  return driveCallButton ? driveCallButton.get() : CallButton.get();
}

std::string CellPhoneHandler::Dialled() const {
  return phoneNumberText ? phoneNumberText->text : std::string();
}

// Count, flags and text go back together. The prompt sits in the same field as the digits, and
// numberNotEnteryet tells TypeNumber to clear it first.
void CellPhoneHandler::ResetNumber() {
  numberlength = 0;
  numberNotEnteryet = true;
  lastNumberEntered = false;
  if (phoneNumberText) phoneNumberText->text = "Enter Number";
}

void CellPhoneHandler::Play(const char* state) const {
  if (animator) animator->Play(state);
}

void CellPhoneHandler::SetBool(const char* name, bool value) const {
  if (animator) animator->SetBool(name, value);
}

void CellPhoneHandler::ShowWeapons(bool on) const {
  Game_Manager* gm = Game_Manager::Instance();
  if (!gm) return;
  SetShown(gm->gunHandler, on);
  SetShown(gm->meleHandler, on);
}

void CellPhoneHandler::ShowWait(const char* text) {
  if (!waitText) return;
  waitText->gameObject().SetActive(true);
  waitText->text = text;
}

// Closes the phone at once, without a wait of its own; the jetpack and refusal sequences end here.
void CellPhoneHandler::HidePhone() {
  SetShown(mobile, false);
  SetShown(MobilePhone, false);
  if (waitText) waitText->gameObject().SetActive(false);
  temp = 0;
  ShowWeapons(true);
}

void CellPhoneHandler::ShowInterstitial() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowAds();
}

// Drops a half-typed number whenever the phone is enabled again.
void CellPhoneHandler::OnEnable() {
  SetShown(mobileMainPanel, true);
  ResetNumber();
}

void CellPhoneHandler::Update() {
  // Set again every frame, so the call button takes clicks only once a digit has been typed.
  if (engine::Button* call = DriveCallButton()) call->interactable = !numberNotEnteryet;
}

void CellPhoneHandler::Mobile() {
  // A nonzero temp means the phone is out, so this press puts it away and does not count toward
  // the ad.
  if (temp != 0) {
    StartCoroutine(PutAway());
    temp = 0;
    return;
  }
  ShowWeapons(false);
  // The first opening makes the count 1 and shows nothing; the second makes it 2, shows the ad and
  // starts again from 0.
  if (++Adcount % 2 == 0) {
    ShowInterstitial();
    Adcount = 0;
  }
  SetShown(MobilePhone, true);
  Play("MobileOn");
  SetBool("Calling", false);
  SetBool("Call", false);
  SetShown(mobile, true);
  ++temp;
}

void CellPhoneHandler::BackButton() {
  Play("MobileOff");
  temp = 0;
  StartCoroutine(PutAway());
}

// The phone model stays for a second after the animation starts, and the weapons return 0.3 s
// after it is hidden.
engine::Coroutine CellPhoneHandler::PutAway() {
  Play("MobileOff");
  co_await engine::WaitForSeconds{1};
  SetShown(MobilePhone, false);
  co_await engine::WaitForSeconds{0.3f};
  ShowWeapons(true);
  SetShown(mobile, false);
}

void CellPhoneHandler::OffMobile() {
  Play("MobileOff");
  temp = 0;
  ShowWeapons(true);
  SetShown(MobilePhone, false);
  SetShown(mobile, false);
}

// Accepts four digits. For 4707 the last 7 arrives with numberlength 3, sets lastNumberEntered and
// is still added; a fifth press stops at the return.
void CellPhoneHandler::TypeNumber(const std::string& number) {
  Play("MobileTap");
  if (numberNotEnteryet && phoneNumberText) phoneNumberText->text.clear();
  numberNotEnteryet = false;
  if (numberlength == 3) {
    lastNumberEntered = true;
  } else if (numberlength > 3) {
    return;
  }
  if (phoneNumberText) phoneNumberText->text += number;
  ++numberlength;
}

void CellPhoneHandler::Erase() { ResetNumber(); }

void CellPhoneHandler::EraseDoc() {
  // Clears the number only at three or four digits; one or two stay.
  if (numberlength > 2) ResetNumber();
}

void CellPhoneHandler::EnterCheatCode() {
  numberNotEnteryet = true;
  if (CallButton) CallButton->interactable = false;
  if (++countAd % 2 == 0) {
    ShowInterstitial();
    countAd = 0;
  }
  SetBool("Calling", true);
  StartCoroutine(Pending());
  // Read now for the special numbers, without waiting for the two seconds Pending takes.
  const std::string dialled = Dialled();
  if (dialled == "4707") {
    if (engine::GameObject* heli = engine::GameObject::FindWithTag(objectName)) engine::Destroy(heli);
  }
  if (dialled == "6040") {
    // The spawner is stopped first, and the police already out are removed a second later by
    // RemovePolice.
    if (police.stopSpawning) {
      police.stopSpawning();
    } else {
      engine::Log::Warning("CellPhoneHandler: no police to call off");
    }
    StartCoroutine(RemovePolice());
  }
}

engine::Coroutine CellPhoneHandler::Pending() {
  ShowWait("Please Wait we are processing your call....");
  co_await engine::WaitForSeconds{2};
  SetBool("Call", true);
  SetShown(mobile, false);
  SetShown(MobilePhone, false);
  ShowWeapons(true);
  temp = 0;
  if (waitText) waitText->gameObject().SetActive(false);
  // The number is read after the wait, and ResetNumber comes last for that reason.
  const std::string dialled = Dialled();
  for (const auto& entry : cheatCodeList) {
    // The search goes on after a match, so two entries with the same number both spawn. An
    // unlisted number spawns nothing.
    if (!entry || entry->cheatCodeNum != dialled) continue;
    auto* box = player ? player->GetComponent<engine::BoxCollider>() : nullptr;
    if (!box) {
      engine::Log::Error("CellPhoneHandler: the spawn area has no box collider");
      break;
    }
    const glm::vec3 size = box->size();
    // The offset reaches the full box size to either side of the center: a size.x of 4 gives -4 to
    // 4.
    const glm::vec3 jitter{engine::Random::Range(-size.x, size.x), engine::Random::Range(-size.y, size.y),
                           engine::Random::Range(-size.z, size.z)};
    engine::Instantiate(entry->objToSpawn, player->transform().position() + box->center() + jitter,
                        glm::quat(1, 0, 0, 0));
  }
  ResetNumber();
}

engine::Coroutine CellPhoneHandler::RemovePolice() {
  co_await engine::WaitForSeconds{1};
  for (engine::GameObject* cop : engine::GameObject::FindGameObjectsWithTag("Police")) engine::Destroy(cop);
  for (const auto& star : police.Star) SetShown(star, false);
  if (auto* traffic = kit::TrafficSystem::Instance()) {
    // Zeroed along with the police's own counters, so the traffic spawner does not go on counting
    // cars that are destroyed here.
    if (kit::TrafficSpawner* spawner = traffic->spawner()) spawner->SetPoliceCreated(0);
  }
  if (police.resetCounters) police.resetCounters();
  engine::Log::Info("Police Destroyed");
  // Collected first and destroyed afterwards, so the walk does not run over objects while they are
  // being removed.
  std::vector<engine::GameObject*> cars;
  engine::GameObject::Walk(true, [&cars](engine::GameObject& go) {
    if (IsPoliceCar(go)) cars.push_back(&go);
    return true;
  });
  for (engine::GameObject* car : cars) {
    engine::Destroy(car);
    engine::Log::Info("Police Destroyed1");
  }
}

void CellPhoneHandler::JetPackCall() {
  ShowWait("Please wait we are processing on your request....");
  StartCoroutine(JetPackOrder());
}

engine::Coroutine CellPhoneHandler::JetPackOrder() {
  SetBool("Call", true);
  co_await engine::WaitForSeconds{1};
  Play("MobileOff");
  HidePhone();
  engine::Log::Info("jet");
  engine::Log::Info("jet1");
  // Ordered only after the phone is hidden and the weapons are back.
  if (Game_Manager* gm = Game_Manager::Instance()) gm->JetPack();
}

void CellPhoneHandler::InHome() {
  engine::Button* call = DriveCallButton();
  // Tests enabled, not interactable, since Update rewrites interactable every frame from the typed
  // digits. A missing button counts as indoors.
  if (call && call->enabled()) return;
  ShowWait("Please Go Out from home and than Call....");
  StartCoroutine(Refuse());
}

engine::Coroutine CellPhoneHandler::Refuse() {
  SetBool("Call", true);
  co_await engine::WaitForSeconds{1};
  Play("MobileOff");
  co_await engine::WaitForSeconds{0.5f};
  HidePhone();
}

}  // namespace game
