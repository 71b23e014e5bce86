#include "content/selection/OutfitPanel.h"

#include <array>
#include <cstddef>
#include <string>

#include "content/people/DressedCharacter.h"
#include "content/selection/SelectionStage.h"
#include "content/selection/SelectionTables.h"
#include "content/selection/SelectionWidgets.h"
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

constexpr glm::vec2 kCardCentre{330, 10};
constexpr glm::vec2 kCardSize{560, 560};

template <typename F>
void Bind(engine::Button* button, PlayerSelection* panel, F&& call) {
  button->onClick.AddListener([panel = Ref<PlayerSelection>(panel), call = std::forward<F>(call)] {
    if (PlayerSelection* p = panel.get()) call(*p);
  });
}

// Which controls an item shows once pressed: owned items show the owned badge, the others buy,
// try-on and video controls. The panel itself only ever switches to owned.
void ShowControlsFor(PlayerSelection& p, int item) {
  const bool owned = engine::Prefs::GetInt(game::keys::UnlockedCustmization(item), 0) == 1;
  for (engine::Button* b : {p.buyButton.get(), p.tryThisButton.get(), p.cashButton.get()})
    if (b) b->gameObject().SetActive(!owned);
  if (p.selecButton) p.selecButton->gameObject().SetActive(owned);
}

std::string PriceText(const OutfitItemRow& row) {
  if (row.price == 0 && row.videos == 0) return "FREE";
  return std::to_string(row.price);
}

}  // namespace

int OutfitTabOf(OutfitCategory category) {
  for (std::size_t t = 0; t < kTabs.size(); ++t)
    if (kTabs[t].first == category) return static_cast<int>(t);
  return 0;
}

void OutfitTabs::ShowCategory(int n) {
  shown = n;
  for (std::size_t i = 0; i < grids.size(); ++i) {
    if (grids[i]) grids[i]->SetActive(static_cast<int>(i) == n);
    if (i < tabs.size() && tabs[i]) {
      if (auto* image = tabs[i]->GetComponent<engine::Image>())
        image->color = static_cast<int>(i) == n ? pal::kAccent : pal::kNeutral;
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
  look.cameraFrom = {-1.1f, 1.35f, 5.4f};
  look.cameraAt = {-1.1f, 0.98f, 0};
  look.fieldOfView = 30;
  look.background = {0.13f, 0.1f, 0.22f, 1};
  look.floor = {0.2f, 0.16f, 0.32f, 1};
  look.ring = {1.0f, 0.45f, 0.75f, 1};
  Stage stage = BuildStage(&root->transform(), look);
  engine::GameObject* character = people::BuildDressedCharacter("DressedCharacter", stage.turntable);
  character->transform().SetPosition(stage.spawnPosition);
  auto* model = character->GetComponent<game::Custmization>();
  const Ref<game::Custmization> outfit(model);

  engine::Canvas* canvas = engine::MakeCanvas("Canvas", engine::CanvasOrder::Panels, &root->transform());
  engine::Transform* ui = &canvas->transform();

  Bind(ColourButton("Back", ui, "BACK", {-560, 305}, {130, 60}, pal::kNeutral, 24), panel,
       [](PlayerSelection& p) { p.Back(); });
  Label("Title", ui, "STYLE YOUR HERO", 40, {-330, 300}, {520, 60}, pal::kInk, true);

  Card("ItemsCard", ui, kCardCentre, kCardSize);
  const float tabW = kCardSize.x / 4.0f - 8;
  for (std::size_t t = 0; t < kTabs.size(); ++t) {
    const float x = kCardCentre.x - kCardSize.x * 0.5f + (tabW + 8) * (static_cast<float>(t % 4) + 0.5f) + 4;
    const float y = kCardCentre.y + kCardSize.y * 0.5f - 36 - 56 * static_cast<float>(t / 4);
    engine::Button* tab = ColourButton("ShowCategory" + std::to_string(t), ui, kTabs[t].second, {x, y},
                                       {tabW, 48}, pal::kNeutral, 20);
    tab->onClick.AddListener([tabsRef = Ref<OutfitTabs>(tabs), n = static_cast<int>(t)] {
      if (tabsRef) tabsRef->ShowCategory(n);
    });
    tabs->tabs.emplace_back(&tab->gameObject());
    engine::RectTransform* grid = engine::MakeFullRect("Grid" + std::to_string(t), ui);
    tabs->grids.emplace_back(&grid->gameObject());
  }

  const auto& items = Outfits().items;
  std::array<int, game::kOutfitCategoryCount> placed{};
  for (std::size_t i = 0; i < items.size(); ++i) {
    const OutfitItemRow& row = items[i];
    const auto tab = static_cast<std::size_t>(OutfitTabOf(row.category));
    const int slot = placed[tab]++;
    const float x = kCardCentre.x + (slot % 2 == 0 ? -135.0f : 135.0f);
    const float y = kCardCentre.y + 110 - 92 * static_cast<float>(slot / 2);
    engine::Transform* grid = &tabs->grids[tab]->transform();
    const int index = static_cast<int>(i);
    const OutfitCategory category = row.category;
    const int categoryIndex = row.categoryIndex;
    auto press = [outfit, index, category, categoryIndex](PlayerSelection& p) {
      p.getCustmizationIndex(index);
      if (game::Custmization* m = outfit.get()) m->Change(category, categoryIndex);
      ShowControlsFor(p, index);
    };
    const std::string name = "getCustmizationIndex" + std::to_string(index);
    engine::Button* button =
        ColourButton(name, grid, row.name, {x, y}, {255, 80}, {0.26f, 0.29f, 0.45f, 1}, 20);
    Bind(button, panel, press);
    Label("Price", &button->transform(), PriceText(row), 16, {0, -26}, {240, 22}, pal::kAccent, true);
    // The lock takes the press of a locked item: the player still tries it on and sees its price.
    engine::Button* lock = ColourButton(name, grid, "", {x, y}, {255, 80}, pal::kLocked);
    Label("LockTitle", &lock->transform(), row.name, 20, {0, 10}, {240, 30}, pal::kMuted, true);
    Label("LockHint", &lock->transform(),
          "LOCKED  " + std::to_string(row.price) + " CASH / " + std::to_string(row.videos) + " VIDEOS", 14,
          {0, -22}, {240, 22}, pal::kMuted);
    Bind(lock, panel, press);
    panel->playerCustmization.push_back({&button->gameObject(), row.videos, row.price, &lock->gameObject()});
  }

  // The pressed item's controls, along the bottom of the card.
  const float by = kCardCentre.y - kCardSize.y * 0.5f - 50;
  engine::Button* buy =
      ColourButton("BuyItemByCash", ui, "", {kCardCentre.x - 150, by}, {250, 76}, pal::kBuy);
  Label("BuyLabel", &buy->transform(), "BUY", 20, {-70, 0}, {90, 60}, pal::kInk, true);
  panel->ingameCash = Label("ingameCash", &buy->transform(), "0", 30, {40, 0}, {150, 60}, pal::kInk, true);
  panel->buyButton = buy;
  Bind(buy, panel, [](PlayerSelection& p) { p.BuyItemByCash(); });

  engine::Button* watch =
      ColourButton("WatchAdToUnlockCustmizations", ui, "", {kCardCentre.x + 140, by}, {250, 76}, pal::kVideo);
  Label("WatchLabel", &watch->transform(), "WATCH", 20, {-60, 0}, {110, 60}, pal::kInk, true);
  panel->watchAddTxt =
      Label("watchAddTxt", &watch->transform(), "0/0", 30, {50, 0}, {120, 60}, pal::kInk, true);
  panel->watchAddBtn = &watch->gameObject();

  engine::Button* owned =
      ColourButton("Selected", ui, "EQUIPPED", {kCardCentre.x - 150, by}, {250, 76}, pal::kAccent, 28);
  owned->interactable = false;
  owned->gameObject().SetActive(false);
  panel->selecButton = owned;
  engine::Button* trying = ColourButton("TryThis", ui, "TRYING ON", {-330, -200}, {220, 44}, pal::kVideo, 20);
  trying->interactable = false;
  panel->tryThisButton = trying;
  engine::Button* cash = ColourButton("Store", ui, "+ CASH", {-560, -305}, {130, 56}, pal::kBuy, 22);
  panel->cashButton = cash;
  cash->onClick.AddListener([] { engine::Instantiate(engine::Resources::Load("Menus/Store")); });

  Bind(ColourButton("Play", ui, "PLAY", {-330, -290}, {260, 88}, pal::kAccent, 40), panel,
       [](PlayerSelection& p) { p.Play(); });

  engine::Image* flash = Card("RewardPanel", ui, {-330, 120}, {460, 100}, {0.2f, 0.78f, 0.42f, 0.95f});
  Label("Text", &flash->transform(), "UNLOCKED!", 44, {0, 0}, {440, 90}, pal::kInk, true);
  flash->gameObject().SetActive(false);
  panel->adRewardPanel = &flash->gameObject();

  tabs->ShowCategory(0);
  ShowControlsFor(*panel, 0);
  return root;
}

}  // namespace content::selection
