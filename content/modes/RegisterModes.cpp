/*
 * Registers the mode menu, one environment panel per mode, level selection and the environment
 * fixture scene under the names they are loaded by; nothing is built until a registered function
 * is called.
 */
#include "content/modes/ModesTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "game/modes/ModeSelectionListener.h"

namespace content {

void RegisterModes(engine::Engine& engine) {
  engine::Resources::Register("Menus/ModeMenu", BuildModeMenu);
  for (int mode = 1; mode <= game::kModeCount; ++mode) {
    engine::Resources::Register(EnvoPanelPath(mode), [mode] { return BuildEnvoPanel(mode); });
  }
  engine::Resources::Register("Menus/LevelSelection", BuildLevelSelection);
  engine.RegisterScene(kEnvironmentFixtureScene, BuildEnvironmentFixture);
}

}  // namespace content
