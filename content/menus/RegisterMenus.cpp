/*
 * Ties scene names and panel paths to the functions that build them, handing the engine callbacks.
 */
#include "content/menus/MenuTemplates.h"
#include "content/shared/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "game/menus/SplashScreen.h"

namespace content {

void RegisterMenus(engine::Engine& engine) {
  // A fresh run: the first splash of this run acts on creation.
  game::SplashScreen::firstcount = 0;
  // The names come from the build list by position, so entry 0 must stay the start-up scene and
  // entry 1 the menu scene.
  engine.RegisterScene(BuildList()[0], BuildStartupScene);
  engine.RegisterScene(BuildList()[1], BuildMenuScene);

  engine::Resources::Register("Menus/MainMenu", BuildMainMenu);
  // Both store paths share one builder and differ only in the name given to the root.
  engine::Resources::Register("Menus/Store", [] { return BuildStore("Store"); });
  engine::Resources::Register("Menus/StoreMenu", [] { return BuildStore("StoreMenu"); });
  engine::Resources::Register("Menus/SettingsMenu", BuildSettingsMenu);
  engine::Resources::Register("Menus/DailyRewardMenu", BuildDailyRewardMenu);
  engine::Resources::Register("Menus/ExitMenu", BuildExitMenu);
}

}  // namespace content
