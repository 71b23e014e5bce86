/*
 * Keeps a builder under a resource key and, when that builder runs, makes the pause canvas with
 * its dimmer, title and three buttons. The active scene decides which behaviour goes on the
 * canvas. One template wires either of them, so both must have a loadingPanel field and take part
 * in the same row format. A tap calls straight into the behaviour that sits on the same canvas.
 */
#include "content/freeplay/FreePlayPause.h"

#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/levelui/LevelPauseListener.h"
#include "game/modes/ModeSelectionListener.h"
#include "game/player/PauseMenuByMe.h"

namespace content {

namespace {

// The mode scenes open the same template for their level pause; it carries the level's behaviour
// there, with menu in place of home.
bool InModeScene() {
  // Modes are numbered from 1, so the loop includes kModeCount itself. A scene that matches no
  // mode gives false and so gets the free-play behaviour with its home button.
  const int scene = engine::SceneManager::GetActiveScene().buildIndex;
  for (int mode = 1; mode <= game::kModeCount; ++mode) {
    if (game::ModeScene(mode) == scene) return true;
  }
  return false;
}

// Typed on T, so a row can only name a member function of the very behaviour that Wire adds.
template <typename T>
struct Entry {
  const char* name;
  const char* label;
  float y;
  void (T::*call)();
};

engine::Image* MakeLoading(engine::Transform* root) {
  engine::Image* loading = engine::MakeImage("loadingPanel", root, {0, 0}, {4000, 4000}, {0, 0, 0, 1});
  engine::Text* text =
      engine::MakeText("LoadingText", &loading->transform(), "LOADING...", 48, {0, 0}, {800, 80});
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->color = {0.95f, 0.95f, 0.9f, 1};
  // Starts hidden; the behaviour reaches it through its loadingPanel field.
  loading->gameObject().SetActive(false);
  return loading;
}

// The pause behaviour T with its three buttons and the loading panel restart shows.
template <typename T>
engine::GameObject* Wire(engine::Canvas* canvas, std::initializer_list<Entry<T>> entries) {
  engine::Transform* root = &canvas->transform();
  auto* menu = canvas->gameObject().AddComponent<T>();
  for (const Entry<T>& e : entries) {
    engine::Button* b = engine::MakeButton(e.name, root, {0, e.y}, {320, 80}, e.label);
    // The member pointer is copied out of the row, because the initializer list no longer exists
    // by the time of a tap.
    b->onClick.AddListener([menu, call = e.call] { (menu->*call)(); });
  }
  // Made after the buttons, so the panel lies over them once it is shown.
  menu->loadingPanel = &MakeLoading(root)->gameObject();
  return &canvas->gameObject();
}

engine::GameObject* BuildPauseMenu() {
  engine::Canvas* canvas = engine::MakeCanvas("PauseMenu", engine::CanvasOrder::Panels);
  engine::Transform* root = &canvas->transform();
  engine::MakeImage("Dim", root, {0, 0}, {4000, 4000}, {0.02f, 0.03f, 0.06f, 0.7f});
  engine::Text* title = engine::MakeText("Title", root, "PAUSED", 64, {0, 170}, {800, 100});
  title->alignment = engine::TextAnchor::MiddleCenter;
  title->color = {0.95f, 0.95f, 0.9f, 1};
  using game::LevelPauseListener;
  using game::PauseMenuByMe;
  if (InModeScene())
    return Wire<LevelPauseListener>(canvas, {{"Resume", "RESUME", 40, &LevelPauseListener::Resume},
                                             {"Restart", "RESTART", -60, &LevelPauseListener::Restart},
                                             {"Menu", "MENU", -160, &LevelPauseListener::Menu}});
  return Wire<PauseMenuByMe>(canvas, {{"Resume", "RESUME", 40, &PauseMenuByMe::Resume},
                                      {"Restart", "RESTART", -60, &PauseMenuByMe::Restart},
                                      {"Home", "HOME", -160, &PauseMenuByMe::Home}});
}

}  // namespace

void RegisterPauseMenu() { engine::Resources::Register("Menus/PauseMenu", BuildPauseMenu); }

}  // namespace content
