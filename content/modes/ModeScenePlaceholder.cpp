#include <string>

#include "content/modes/ModesTemplates.h"
#include "content/shared/BuildList.h"
#include "content/ui/PanelKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Prefs.h"
#include "game/menus/PanelSwap.h"
#include "game/modes/ModeSelectionListener.h"
#include "game/state/Constants.h"
#include "game/state/PrefKeys.h"

namespace content {
namespace {

const char* const kEnvNames[] = {"CITY", "SNOW"};

void BuildModeScenePlaceholder(int mode) {
  engine::GameObject* root = ui::MakePanelRoot("ModeScenePlaceholder");
  engine::Transform* body = ui::MakeScreenBody(root);
  ui::MakeBackdrop(body);
  ui::MakeTitle(body, "MODE " + std::to_string(mode), ui::Icon::Trophy);
  ui::MakeCard("Card", body, {0, 0}, {720, 260});
  ui::MakeLabel(
      "Chosen", body,
      "MODE " + std::to_string(mode) + "  -  LEVEL " + std::to_string(game::Constants::selectedLevel),
      ui::TextStyle::Title, {0, 50}, {680, 70}, ui::palette::kAccentText);
  // A preference that was never saved reads as 0 and shows CITY. The test below keeps the index
  // inside kEnvNames; any value other than 0 or 1 shows NIGHT.
  const int e = engine::Prefs::GetInt(game::keys::SelectedEnvIndex, 0);
  ui::MakeLabel("Environment", body,
                std::string("ENVIRONMENT: ") + (e == 0 || e == 1 ? kEnvNames[e] : "NIGHT"),
                ui::TextStyle::Body, {0, -10}, {680, 40}, ui::palette::kTextDim);
  ui::MakeLabel("Note", body, "The missions of this mode are on their way.", ui::TextStyle::Caption, {0, -70},
                {680, 34}, ui::palette::kTextDim);
  engine::Button* menu = ui::MakeButton("BackToMenu", body, {0, -240}, {260, 72}, "MENU",
                                        ui::ButtonLook::Primary(ui::Icon::Back));
  menu->onClick.AddListener([] {
    game::ClickSound(game::kBackSound);
    engine::SceneManager::LoadScene(1);
  });
}

}  // namespace

// Call this after the real mode scenes are registered: a name that already has a builder is
// skipped, so running earlier would claim names meant for them.
void RegisterModeScenePlaceholders(engine::Engine& engine) {
  for (int mode = 1; mode <= game::kModeCount; ++mode) {
    const std::string& name = BuildList()[static_cast<size_t>(game::ModeScene(mode))];
    if (engine.HasSceneBuilder(name)) continue;
    // `mode` is captured by value because the builder runs long after the loop variable is gone.
    engine.RegisterScene(name, [mode] { BuildModeScenePlaceholder(mode); });
  }
}

}  // namespace content
