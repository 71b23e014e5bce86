/*
 * Builds the menu scene around one EconomyHandler object. The wallet bar, the message canvas and
 * the loading overlay are parented to that object and so share its lifetime, and the handler is
 * given pointers to the texts and panels it works with. The main menu is created last from its
 * registered template, so that template must be registered before this builder runs.
 */
#include <string>

#include "content/menus/MenuTemplates.h"
#include "content/ui/PanelKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/menus/EconomyHandler.h"

namespace content {
namespace {

// A wallet chip: a dark pill with a coin or note badge and the balance.
engine::Text* MakeWalletChip(const std::string& name, engine::Transform* parent, float y, ui::Icon icon,
                             glm::vec4 tint) {
  engine::RectTransform* rt = engine::MakeRect(name, parent, {0, 0}, {220, 62});
  // The anchor is the top-left corner, so a more negative y moves the chip further down.
  ui::Pin(rt, {0, 1}, {30, y});
  engine::Transform* t = &rt->transform();
  // A radius of 31 is half the height of 62, which makes the ends fully round.
  engine::Image* pill = ui::MakeCard("Pill", t, {0, 0}, {220, 62}, ui::palette::kTrack, 31);
  pill->raycastTarget = false;
  ui::MakeBadge("Badge", t, icon, {-80, 0}, 70, tint, ui::palette::kTextDark);
  // The text box spans -24 to 100, clear of the badge, which ends at -45, and inside the pill's
  // right edge at 110.
  engine::Text* amount =
      ui::MakeLabel(name + "Amount", t, "0", ui::TextStyle::Number, {38, 0}, {124, 56}, tint);
  amount->alignment = engine::TextAnchor::MiddleLeft;
  return amount;
}

}  // namespace

void BuildMenuScene() {
  engine::GameObject* root = engine::GameObject::Create("EconomyHandler");
  auto* economy = root->AddComponent<game::EconomyHandler>();

  engine::GameObject* bar = ui::MakePanelRoot("CurrencyBar", engine::CanvasOrder::CurrencyBar);
  bar->transform().SetParent(&root->transform(), false);
  engine::Transform* barBody = ui::MakeScreenBody(bar);
  // Stacked in the top-left corner: the top centre belongs to the banner on every screen shape.
  economy->totalGold = MakeWalletChip("Gold", barBody, -20, ui::Icon::Coin, ui::palette::kGold);
  // 72 below the first chip, which leaves a gap of 10 between chips 62 high.
  economy->totalCash = MakeWalletChip("Cash", barBody, -92, ui::Icon::Cash, ui::palette::kCash);
  engine::Button* settings =
      ui::MakeIconButton("Settings", barBody, {0, 0}, 70, ui::Icon::Gear, ui::palette::kNeutral);
  ui::Pin(settings->GetComponent<engine::RectTransform>(), {1, 1}, {-22, -18});
  ui::OnClick(settings, economy, &game::EconomyHandler::Settings);
  economy->currencyMain = bar;

  // Messages get a canvas of their own, beside the bar and not inside it, so hiding currencyMain
  // does not hide a message.
  engine::GameObject* messages = ui::MakePanelRoot("EconomyMessages", engine::CanvasOrder::Overlays);
  messages->transform().SetParent(&root->transform(), false);
  economy->dialoguePanel = ui::MakeMessageBox(ui::MakeScreenBody(messages));

  economy->loading = ui::MakeLoadingOverlay(&root->transform());

  engine::Instantiate(engine::Resources::Load("Menus/MainMenu"));
}

}  // namespace content
