#include "content/menus/MenuTemplates.h"
#include "content/ui/PanelKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/NativeAdsController.h"
#include "game/menus/ExitMenuListener.h"

namespace content {

engine::GameObject* BuildExitMenu() {
  engine::GameObject* root = ui::MakePanelRoot("ExitMenu");
  auto* exit = root->AddComponent<game::ExitMenuListener>();
  // The exit screen shows the native box instead of the banner, in the lower-left corner; on a
  // large screen it is up to 400 points square, so everything here keeps to the right.
  root->AddComponent<game::NativeAdsController>();
  engine::Transform* body = ui::MakeScreenBody(root);
  ui::MakeBackdrop(body);
  engine::Transform* card = &ui::MakeCard("Confirm", body, {300, -10}, {600, 400})->transform();
  ui::MakeBadge("ExitIcon", card, ui::Icon::Exit, {0, 130}, 96, ui::palette::kDanger);
  ui::MakeLabel("Title", card, "LEAVING ALREADY?", ui::TextStyle::Title, {0, 50}, {560, 64});
  ui::MakeLabel("Body", card, "The city keeps running without you.", ui::TextStyle::Body, {0, -10}, {560, 40},
                ui::palette::kTextDim);
  ui::OnClick(ui::MakeButton("Decline", card, {-140, -110}, {250, 76}, "STAY",
                             ui::ButtonLook::Primary(ui::Icon::Play)),
              exit, &game::ExitMenuListener::Decline);
  ui::OnClick(
      ui::MakeButton("Yes", card, {140, -110}, {250, 76}, "EXIT", ui::ButtonLook::Danger(ui::Icon::Exit)),
      exit, &game::ExitMenuListener::Yes);
  engine::Button* more = ui::MakeButton("MoreGames", body, {300, -270}, {320, 60}, "MORE GAMES",
                                        ui::ButtonLook::Secondary(ui::Icon::Globe));
  ui::OnClick(more, exit, &game::ExitMenuListener::MoreGames);
  return root;
}

}  // namespace content
