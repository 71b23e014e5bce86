#include "content/freeplay/FreePlayPause.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/player/PauseMenuByMe.h"

namespace content {

namespace {

engine::GameObject* BuildPauseMenu() {
  engine::Canvas* canvas = engine::MakeCanvas("PauseMenu", engine::CanvasOrder::Panels);
  engine::Transform* root = &canvas->transform();
  engine::MakeImage("Dim", root, {0, 0}, {4000, 4000}, {0.02f, 0.03f, 0.06f, 0.7f});
  engine::Text* title = engine::MakeText("Title", root, "PAUSED", 64, {0, 170}, {800, 100});
  title->alignment = engine::TextAnchor::MiddleCenter;
  title->color = {0.95f, 0.95f, 0.9f, 1};
  auto* menu = canvas->gameObject().AddComponent<game::PauseMenuByMe>();
  struct Entry {
    const char* name;
    const char* label;
    float y;
    void (game::PauseMenuByMe::*call)();
  };
  for (const Entry& e : {Entry{"Resume", "RESUME", 40, &game::PauseMenuByMe::Resume},
                         Entry{"Restart", "RESTART", -60, &game::PauseMenuByMe::Restart},
                         Entry{"Home", "HOME", -160, &game::PauseMenuByMe::Home}}) {
    engine::Button* b = engine::MakeButton(e.name, root, {0, e.y}, {320, 80}, e.label);
    b->onClick.AddListener([menu, call = e.call] { (menu->*call)(); });
  }
  engine::Image* loading = engine::MakeImage("loadingPanel", root, {0, 0}, {4000, 4000}, {0, 0, 0, 1});
  engine::Text* text =
      engine::MakeText("LoadingText", &loading->transform(), "LOADING...", 48, {0, 0}, {800, 80});
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->color = {0.95f, 0.95f, 0.9f, 1};
  loading->gameObject().SetActive(false);
  menu->loadingPanel = &loading->gameObject();
  return &canvas->gameObject();
}

}  // namespace

void RegisterPauseMenu() { engine::Resources::Register("Menus/PauseMenu", BuildPauseMenu); }

}  // namespace content
