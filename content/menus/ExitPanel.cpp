#include "content/menus/MenuTemplates.h"
#include "content/ui/PanelKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/NativeAdsController.h"
#include "game/menus/ExitMenuListener.h"

namespace content {

engine::GameObject* BuildExitMenu() {
  engine::GameObject* root = ui::MakePanelRoot("ExitMenu");
  auto* exit = root->AddComponent<game::ExitMenuListener>();
  // The exit screen shows the native box instead of the banner.
  root->AddComponent<game::NativeAdsController>();
  engine::Transform* body = ui::MakeScreenBody(root);
  ui::MakeBackdrop(body);
  engine::Transform* card = &ui::MakeCard("Confirm", body, {0, -30}, {760, 430})->transform();
  ui::MakeBadge("ExitIcon", card, ui::Icon::Exit, {0, 150}, 96, ui::palette::kDanger);
  ui::MakeLabel("Title", card, "LEAVING ALREADY?", ui::TextStyle::Title, {0, 68}, {700, 64});
  ui::MakeLabel("Body", card, "The city keeps running without you. Come back soon!", ui::TextStyle::Body,
                {0, 14}, {660, 40}, ui::palette::kTextDim);
  // Where the native ad sits while the panel is up.
  engine::Image* slot = engine::MakeImage("NativeAdArea", card, {0, -58}, {660, 70}, ui::palette::kTrack);
  ui::SetRounded(*slot, 16);
  slot->raycastTarget = false;
  ui::OnClick(ui::MakeButton("Decline", card, {-170, -160}, {280, 76}, "STAY",
                             ui::ButtonLook::Primary(ui::Icon::Play)),
              exit, &game::ExitMenuListener::Decline);
  ui::OnClick(
      ui::MakeButton("Yes", card, {170, -160}, {280, 76}, "EXIT", ui::ButtonLook::Danger(ui::Icon::Exit)),
      exit, &game::ExitMenuListener::Yes);
  engine::Button* more = ui::MakeButton("MoreGames", body, {0, -300}, {320, 60}, "MORE GAMES",
                                        ui::ButtonLook::Secondary(ui::Icon::Globe));
  ui::OnClick(more, exit, &game::ExitMenuListener::MoreGames);
  return root;
}

}  // namespace content
