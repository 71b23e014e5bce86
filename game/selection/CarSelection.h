#pragma once
// The vehicle panel: one car at a time on the stand, bought with gold or unlocked by videos,
// selected for play. Car 0 is owned from the first visit; unlocks are permanent.

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/selection/StoreElementProperties.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// NOLINTBEGIN(bugprone-reserved-identifier): the names are the game's own, kept as written.
class CarSelection : public engine::Behaviour {
 public:
  // The most recently started vehicle panel; empty once it is gone.
  static CarSelection* Instance();

  std::vector<_StoreElementProperties> StoreElements;
  int Index = 0;
  int OldIndex = 0;
  double _TotalGold = 0;
  bool isBuy = false;
  bool screenTouched = false;
  engine::Ref<engine::GameObject> uI;
  engine::Ref<engine::GameObject> spawnParticle;
  glm::vec3 carSpawnPosition{0.0f};
  engine::Ref<engine::Text> _NameText, _PriceTextGold, WatchVideoText;
  engine::Ref<engine::Button> btnBuyGold, btnSelect;
  engine::Ref<engine::GameObject> WatchVideoBtn;
  engine::Ref<engine::GameObject> _DialoguePanel;  // a box with a child text
  float dialogueSeconds = 2.0f;
  engine::Ref<engine::Image> acceleration, handling, topSpeed;
  float fillRatio = 0;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void Next();
  void Previous();
  void ShowGun(int n);
  void Buy();
  void Play();
  void BackToMenu();
  void AddCashWatchVideo();
  void CarRewardWatchVideo();
  void AdnotReadyDialoge();
  void PointerDown();
  void PointerUP();
  void TryFreeWithVideo(int n);
  void ShowDialogue(std::string_view message);

  // Shows car `Index` (hiding `OldIndex`) and its lock state.
  void ShowCar();
  void LockState();

 private:
  void PrepareKeys();
  void Browse(int step);
  _StoreElementProperties* Shown();
  engine::Coroutine PlaySequence();
};
// NOLINTEND(bugprone-reserved-identifier)

// What the panel stores as the balance after a purchase: the nearest integer, an exact half to
// the even neighbour.
int RoundedGold(double gold);

}  // namespace game
