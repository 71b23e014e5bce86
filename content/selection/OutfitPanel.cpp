/*
 * Builds the outfit screen as one object tree and wires its controls, leaving purchases, videos
 * and play to PlayerSelection. BuildOutfitPanel makes the stage and character first, then the
 * canvas, the tabs with an empty grid each, and the item buttons that fill those grids from the
 * Outfits() table. A press hands the item's table index to PlayerSelection, changes the
 * character's clothes, then picks the controls to show from the saved unlock. That index ties the
 * press, the panel's item list and the saved unlock together, so all three depend on the table's
 * order.
 */
#include "content/selection/OutfitPanel.h"

#include <array>
#include <cstddef>
#include <string>

#include "content/people/DressedCharacter.h"
#include "content/selection/SelectionStage.h"
#include "content/selection/SelectionTables.h"
#include "content/selection/SelectionWidgets.h"
#include "content/ui/PanelKit.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/menus/PanelSwap.h"
#include "game/selection/Custmization.h"
#include "game/selection/PlayerSelection.h"
#include "game/state/PrefKeys.h"

namespace content::selection {

namespace {

using engine::Ref;
using game::OutfitCategory;
using game::PlayerSelection;
namespace pal = palette;

// Tab order and titles; the item blocks of the table may come in any order.
constexpr std::array<std::pair<OutfitCategory, const char*>, game::kOutfitCategoryCount> kTabs{{
    {OutfitCategory::Shirts, "TOPS"},
    {OutfitCategory::Pents, "PANTS"},
    {OutfitCategory::Shoes, "SHOES"},
    {OutfitCategory::Hairs, "HAIR"},
    {OutfitCategory::Caps, "HATS"},
    {OutfitCategory::Glasses, "SHADES"},
    {OutfitCategory::Gloves, "GLOVES"},
    {OutfitCategory::Bags, "BAGS"},
}};

// The card spans x 70 to 610 and y -240 to 230. Tabs, items and the buy controls are placed
// relative to it, so they move along with it.
constexpr glm::vec2 kCardCentre{340, -5};
constexpr glm::vec2 kCardSize{540, 470};

// The listener keeps a Ref instead of the raw pointer and looks it up at each click, so a click
// after the panel is gone does nothing. The lambda is not mutable, so the callable must be usable
// as const.
template <typename F>
void Bind(engine::Button* button, PlayerSelection* panel, F&& call) {
  button->onClick.AddListener([panel = Ref<PlayerSelection>(panel), call = std::forward<F>(call)] {
    if (PlayerSelection* p = panel.get()) call(*p);
  });
}

// Which controls an item shows once pressed: owned items show the owned badge, the others buy,
// try-on and video controls (-1: none pressed yet). The panel itself only ever switches to owned.
void ShowControlsFor(PlayerSelection& p, int item) {
  // An unset key reads as 0, so an item counts as locked until its key holds exactly 1. The
  // negative case is tested first, so no key is made from -1.
  const bool owned = item < 0 || engine::Prefs::GetInt(game::keys::UnlockedCustmization(item), 0) == 1;
  // Buttons not yet assigned to the panel are skipped, so a call before they are created would
  // leave them as built.
  for (engine::Button* b : {p.buyButton.get(), p.tryThisButton.get(), p.cashButton.get()})
    if (b) b->gameObject().SetActive(!owned);
  if (p.selecButton) p.selecButton->gameObject().SetActive(owned);
}

// Only an item that costs nothing either way reads FREE; price 0 with 3 videos gives "0 CASH / 3
// VIDEOS".
std::string PriceText(const OutfitItemRow& row) {
  if (row.price == 0 && row.videos == 0) return "FREE";
  return std::to_string(row.price) + " CASH / " + std::to_string(row.videos) + " VIDEOS";
}

}  // namespace

// Searches kTabs, so Hairs gives 3 and Bags 7. A category missing there falls back to tab 0, which
// keeps the result usable as a grid index.
int OutfitTabOf(OutfitCategory category) {
  for (std::size_t t = 0; t < kTabs.size(); ++t)
    if (kTabs[t].first == category) return static_cast<int>(t);
  return 0;
}

// Compares every index with n, so the result does not depend on what was shown before. An n
// outside the list hides all grids and highlights no tab. Grids and tabs are paired by position,
// and empty handles are skipped.
void OutfitTabs::ShowCategory(int n) {
  shown = n;
  for (std::size_t i = 0; i < grids.size(); ++i) {
    if (grids[i]) grids[i]->SetActive(static_cast<int>(i) == n);
    if (i < tabs.size() && tabs[i]) {
      if (auto* image = tabs[i]->GetComponent<engine::Image>())
        image->color = static_cast<int>(i) == n ? pal::kPrimary : pal::kNeutral;
    }
  }
}

engine::GameObject* BuildOutfitPanel() {
  engine::GameObject* root = engine::GameObject::Create("PlayerSelectionMain");
  auto* panel = root->AddComponent<PlayerSelection>();
  auto* tabs = root->AddComponent<OutfitTabs>();

  StageLook look;
  look.origin = {kOutfitStageX, 0, 0};
  look.turntableRadius = 1.1f;
  // Position and target share x -1.55, so the camera looks straight along z and the character at x
  // 0 stands beside the middle of the picture, not in it.
  look.cameraFrom = {-1.55f, 1.5f, 7.4f};
  look.cameraAt = {-1.55f, 1.3f, 0};
  look.fieldOfView = 30;
  look.background = {0.13f, 0.1f, 0.22f, 1};
  look.floor = {0.2f, 0.16f, 0.32f, 1};
  look.ring = {1.0f, 0.45f, 0.75f, 1};
  Stage stage = BuildStage(&root->transform(), look);
  engine::GameObject* character = people::BuildDressedCharacter("DressedCharacter", stage.turntable);
  // The character hangs under the turntable to turn with it, but spawnPosition is in world space,
  // hence the world setter.
  character->transform().SetPosition(stage.spawnPosition);
  auto* model = character->GetComponent<game::Custmization>();
  const Ref<game::Custmization> outfit(model);

  engine::GameObject* canvasRoot = ui::MakePanelRoot("Canvas");
  canvasRoot->transform().SetParent(&root->transform(), false);
  engine::Transform* ui = ui::MakeScreenBody(canvasRoot);

  // Under the wallet chips of the menu scene's currency bar, which keep the top-left corner.
  Bind(ui::MakeButton("Back", ui, {-545, 150}, {150, 58}, "BACK", ui::ButtonLook::Back()), panel,
       [](PlayerSelection& p) { p.Back(); });
  Label("Title", ui, "STYLE YOUR HERO", 30, {-300, 185}, {330, 46}, pal::kText, true);

  Card("ItemsCard", ui, kCardCentre, kCardSize);
  // Four tabs to a row: 540 / 4 - 8 makes each 127 wide, with 135 from centre to centre.
  const float tabW = kCardSize.x / 4.0f - 8;
  for (std::size_t t = 0; t < kTabs.size(); ++t) {
    // Tab 0 is centred at 340 - 270 + 67.5 + 4 = 141.5 and tab 3 at 546.5; tab 4 starts the second
    // row at 141.5 again.
    const float x = kCardCentre.x - kCardSize.x * 0.5f + (tabW + 8) * (static_cast<float>(t % 4) + 0.5f) + 4;
    const std::size_t tabRow = t / 4;
    // Measured down from the card's top edge at 230, which puts the two rows at y 194 and 138.
    const float y = kCardCentre.y + kCardSize.y * 0.5f - 36 - 56 * static_cast<float>(tabRow);
    engine::Button* tab = ColourButton("ShowCategory" + std::to_string(t), ui, kTabs[t].second, {x, y},
                                       {tabW, 48}, pal::kNeutral, 20);
    tab->onClick.AddListener([tabsRef = Ref<OutfitTabs>(tabs), n = static_cast<int>(t)] {
      if (tabsRef) tabsRef->ShowCategory(n);
    });
    tabs->tabs.emplace_back(&tab->gameObject());
    // All grids must exist before the item loop, which looks them up by tab number whatever the
    // category order of the table.
    engine::RectTransform* grid = engine::MakeFullRect("Grid" + std::to_string(t), ui);
    tabs->grids.emplace_back(&grid->gameObject());
  }

  const auto& items = Outfits().items;
  // Counts the items placed so far in each tab, so slots stay gapless even if categories are mixed
  // in the table. The third hat gets slot 2: left column, second row, at (205, -18).
  std::array<int, game::kOutfitCategoryCount> placed{};
  for (std::size_t i = 0; i < items.size(); ++i) {
    const OutfitItemRow& row = items[i];
    const auto tab = static_cast<std::size_t>(OutfitTabOf(row.category));
    const int slot = placed[tab]++;
    const float x = kCardCentre.x + (slot % 2 == 0 ? -135.0f : 135.0f);
    const int itemRow = slot / 2;
    // Rows step down by 88 from y 70. The fourth, at -194, ends at -234, just above the card's
    // lower edge at -240, so eight items fit in a category.
    const float y = kCardCentre.y + 75 - 88 * static_cast<float>(itemRow);
    engine::Transform* grid = &tabs->grids[tab]->transform();
    // This index also selects the saved unlock key, so inserting or reordering table rows would
    // attach existing unlocks to other items.
    const int index = static_cast<int>(i);
    const OutfitCategory category = row.category;
    const int categoryIndex = row.categoryIndex;
    // Shared by the item and its lock. ShowControlsFor comes last, so its choice of visible
    // buttons is the one that stands.
    auto press = [outfit, index, category, categoryIndex](PlayerSelection& p) {
      p.getCustmizationIndex(index);
      if (game::Custmization* m = outfit.get()) m->Change(category, categoryIndex);
      ShowControlsFor(p, index);
    };
    const std::string name = "getCustmizationIndex" + std::to_string(index);
    engine::Button* button =
        ColourButton(name, grid, row.name, {x, y}, {255, 80}, {0.26f, 0.29f, 0.45f, 1}, 20);
    // press is passed as an lvalue, so Bind copies it and it can be bound again to the lock.
    Bind(button, panel, press);
    Label("Price", &button->transform(), PriceText(row), 19, {0, -24}, {250, 26}, pal::kPrimary, true);
    // The lock takes the press of a locked item: the player still tries it on and sees its price.
    engine::Button* lock = ColourButton(name, grid, "", {x, y}, {255, 78}, {0.02f, 0.03f, 0.08f, 0.35f});
    ui::MakeIcon("LockIcon", &lock->transform(), ui::Icon::Lock, {104, 18}, 26, pal::kAccentText);
    Bind(lock, panel, press);
    // Appended in table order, so entry i is the item with index i.
    panel->playerCustmization.push_back({&button->gameObject(), row.videos, row.price, &lock->gameObject()});
  }

  // The pressed item's controls, under the card.
  const float by = kCardCentre.y - kCardSize.y * 0.5f - 52;
  engine::Button* buy =
      ColourButton("BuyItemByCash", ui, "", {kCardCentre.x - 134, by}, {262, 76}, pal::kSuccess);
  ui::MakeIcon("CashIcon", &buy->transform(), ui::Icon::Cash, {-88, 0}, 40, pal::kText);
  panel->ingameCash = Label("ingameCash", &buy->transform(), "0", 30, {28, 0}, {170, 60}, pal::kText, true);
  panel->buyButton = buy;
  Bind(buy, panel, [](PlayerSelection& p) { p.BuyItemByCash(); });

  engine::Button* watch =
      ColourButton("WatchAdToUnlockCustmizations", ui, "", {kCardCentre.x + 134, by}, {262, 76}, pal::kVideo);
  ui::MakeIcon("VideoIcon", &watch->transform(), ui::Icon::Video, {-88, 0}, 40, pal::kText);
  panel->watchAddTxt =
      Label("watchAddTxt", &watch->transform(), "0/0", 30, {28, 0}, {170, 60}, pal::kText, true);
  panel->watchAddBtn = &watch->gameObject();
  Bind(watch, panel, [](PlayerSelection& p) { p.WatchAdToUnlockCustmizations(); });

  // Has the same place and size as the buy button; ShowControlsFor activates one and deactivates
  // the other.
  engine::Button* owned = IconButton("Selected", ui, "EQUIPPED", {kCardCentre.x - 134, by}, {262, 76},
                                     pal::kSecondary, ui::Icon::Check, 26);
  owned->interactable = false;
  owned->gameObject().SetActive(false);
  panel->selecButton = owned;
  engine::Button* trying =
      IconButton("TryThis", ui, "TRYING ON", {-330, -205}, {230, 48}, pal::kVideo, ui::Icon::Star, 20);
  trying->interactable = false;
  panel->tryThisButton = trying;
  engine::Button* cash =
      IconButton("Store", ui, "GET CASH", {-560, -300}, {150, 56}, pal::kCash, ui::Icon::Plus, 18);
  panel->cashButton = cash;
  // Uses nothing from the panel, so it needs no Bind and no handle.
  cash->onClick.AddListener([] { game::OpenPanel("Menus/Store"); });

  Bind(IconButton("Play", ui, "PLAY", {-330, -295}, {260, 92}, pal::kPrimary, ui::Icon::Play, 40), panel,
       [](PlayerSelection& p) { p.Play(); });

  panel->adRewardPanel = ui::MakeRewardFlash(ui);

  tabs->ShowCategory(0);
  // Until an item is pressed the character wears the default outfit, which is always owned.
  ShowControlsFor(*panel, -1);
  // ShowControlsFor does not touch the video button, so it is hidden separately.
  watch->gameObject().SetActive(false);
  return root;
}

}  // namespace content::selection
