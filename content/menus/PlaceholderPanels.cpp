/*
 * Fills gaps among the menu panels: a table lists paths with a title and an icon, and a path that
 * is still free gets a builder for a simple titled screen whose back button returns to the main
 * menu.
 */
#include <string>

#include "content/menus/MenuTemplates.h"
#include "content/ui/PanelKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/menus/PanelSwap.h"

namespace content {
namespace {

struct Placeholder {
  const char* path;
  const char* title;
  ui::Icon icon;
};

// The panels the menus open whose own screens are built elsewhere.
constexpr Placeholder kPlaceholders[] = {
    {"Menus/ModeMenu", "CHOOSE MODE", ui::Icon::Play},
    {"Menus/PlayerSelection", "GARAGE", ui::Icon::Car},
    {"Menus/PlayerSelectionMain", "OUTFIT", ui::Icon::Shirt},
};

engine::GameObject* BuildPlaceholder(const Placeholder& p) {
  // The root is named after the part behind the slash: "Menus/ModeMenu" gives "ModeMenu". Without
  // a slash the whole path is kept, because npos + 1 wraps to 0.
  const std::string path = p.path;
  engine::GameObject* root = ui::MakePanelRoot(path.substr(path.find('/') + 1));
  engine::Transform* body = ui::MakeScreenBody(root);
  ui::MakeBackdrop(body);
  ui::MakeTitle(body, p.title, p.icon);
  ui::MakeLabel("ComingSoon", body, "COMING SOON", ui::TextStyle::Heading, {0, 0}, {800, 60},
                ui::palette::kTextDim);
  engine::Button* back =
      ui::MakeButton("Back", body, {-500, -292}, {200, 70}, "BACK", ui::ButtonLook::Back());
  // The root is held as a Ref and looked up at click time, so one that is already gone is skipped.
  back->onClick.AddListener([self = engine::Ref<engine::GameObject>(root)] {
    game::ClickSound(game::kBackSound);
    game::OpenPanel("Menus/MainMenu");
    if (engine::GameObject* go = self.get()) engine::Destroy(go);
  });
  return root;
}

}  // namespace

void RegisterPlaceholderPanels() {
  for (const Placeholder& p : kPlaceholders) {
    if (engine::Resources::Has(p.path)) continue;
    // The entry is copied into the lambda, so the builder does not depend on the loop variable.
    engine::Resources::Register(p.path, [p] { return BuildPlaceholder(p); });
  }
}

}  // namespace content
