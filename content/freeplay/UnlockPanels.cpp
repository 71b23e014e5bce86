/*
 * Builds the weapon, vehicle and outfit panels of the free-play HUD from their data tables. A
 * table is first turned into pages of tiles, and BuildPanel makes tabs, tile buttons and locks
 * from those, filed by table index. That index is the shared key: the same number names a row in
 * the table, its buttons and its entry in the manager's lists. Taps go to Game_Manager, and for
 * vehicles and outfits also to the hooks on UnlockPanelChoices, which lives on the HUD.
 */
#include "content/freeplay/UnlockPanels.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "content/selection/OutfitPanel.h"
#include "content/selection/SelectionTables.h"
#include "content/shared/UnlockTables.h"
#include "content/ui/PanelKit.h"
#include "content/ui/Shapes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/AdsManager.h"
#include "game/player/Game_Manager.h"
#include "game/unlocks/ButtonImageChange.h"
#include "game/unlocks/WeaponsIndex.h"
#include "kit/character/EquipSlots.h"
#include "kit/character/ItemSlot.h"

namespace content {

namespace {

using engine::Button;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using game::Game_Manager;
namespace pal = ui::palette;

constexpr glm::vec2 kCardCentre{0, -35};
// With the centre at -35 and a height of 530 the card reaches from 230 down to -300. The title and
// tab rows and both tile rows have to stay within that.
constexpr glm::vec2 kCardSize{1040, 530};  // its top stays under the banner strip
constexpr float kTitleY = 188;
constexpr float kTabY = 128;
// The rows in TileCentre are 182 apart, so this height leaves 14 between them, the same as between
// columns. The upper row's top edge is at 15 + 84 = 99, just under the tabs, which end at 128 - 23
// = 105.
constexpr float kTileHeight = 168;
constexpr glm::vec4 kTile{0.19f, 0.23f, 0.41f, 1.0f};
constexpr glm::vec4 kLocked{0.03f, 0.04f, 0.09f, 0.55f};
constexpr glm::vec4 kHudButton{0.07f, 0.09f, 0.18f, 0.72f};

// One tile of a panel, with the index its buttons pass.
struct Tile {
  // The row in the source table, not the place on the page: the first tile of a second weapon page
  // has index 6 and slot 0.
  int index = 0;
  std::string name;
  std::string caption;
  ui::Icon icon = ui::Icon::Star;
  glm::vec4 tint = pal::kText;
};
struct Page {
  std::string tab;
  std::vector<Tile> tiles;
};

// What one panel is called and which operations its buttons are named after.
struct PanelLayout {
  const char* root;
  const char* title;
  ui::Icon icon;
  const char* open;
  const char* close;
  const char* tab;
  const char* entry;  // + index: the tile itself
  const char* lock;   // + index: the lock over it, which asks for a video
  int columns;
};

// entries and locks grow together and keep the same length, and an index without a tile is null in
// both. pills follow the order of building instead, so they can't be looked up by index.
struct BuiltPanel {
  GameObject* root = nullptr;
  UnlockTabs* tabs = nullptr;
  std::vector<Button*> entries;  // by index
  std::vector<GameObject*> locks;
  std::vector<engine::Image*> pills;
};

// The buttons reach the controller through its Instance: a tap as the scene goes finds nothing.
template <typename F>
std::function<void()> OnManager(F f) {
  return [f = std::move(f)] {
    if (Game_Manager* gm = Game_Manager::Instance()) f(*gm);
  };
}

engine::Text* Caption(const std::string& name, Transform* parent, const std::string& text,
                      ui::TextStyle style, glm::vec2 at, float width, glm::vec4 color) {
  engine::Text* t = ui::MakeLabel(name, parent, text, style, at, {width, 34}, color);
  ui::FitOnOneLine(t, width - 12, 14);
  return t;
}

// Three columns take 3 * 320 + 2 * 14 = 988 and four take 4 * 245 + 3 * 14 = 1022, so either fits
// the 1040 of the card. Any count other than 3 gets the four-column width.
float TileWidth(int columns) { return columns == 3 ? 320.0f : 245.0f; }

// Centres the row on x = 0. Slot 0 of four columns lies at (0 - 1.5) * 259 = -388.5 in the upper
// row; slot 4 of three columns is column 1 of the lower row, at x = 0. There are just two rows, so
// a page holds at most twice the columns: slot 6 of three columns would land on slot 3. The page
// builders' six and eight come from this.
glm::vec2 TileCentre(int slot, int columns) {
  const float width = TileWidth(columns);
  const float x =
      (static_cast<float>(slot % columns) - static_cast<float>(columns - 1) * 0.5f) * (width + 14);
  const float y = slot < columns ? 15.0f : -167.0f;
  return {x, y};
}

// Makes the tile and its lock as two buttons of equal size at the same place, both children of the
// page. Hiding the lock object is therefore enough to uncover the tile, and the tile needs no
// locked state of its own.
void BuildTile(BuiltPanel& panel, const PanelLayout& layout, Transform* page, int slot, const Tile& tile) {
  const glm::vec2 size{TileWidth(layout.columns), kTileHeight};
  const glm::vec2 at = TileCentre(slot, layout.columns);
  ui::ButtonLook look;
  look.color = kTile;
  // The name is the operation plus the table index, such as getGunsIndex4.
  Button* entry = ui::MakeButton(layout.entry + std::to_string(tile.index), page, at, size, "", look);
  Transform* t = &entry->transform();
  ui::MakeIcon("Picture", t, tile.icon, {0, 30}, 92, tile.tint);
  Caption("Name", t, tile.name, ui::TextStyle::Heading, {0, -32}, size.x, pal::kText);
  Caption("Caption", t, tile.caption, ui::TextStyle::Caption, {0, -60}, size.x, pal::kTextDim);

  // Over the tile, so it takes the taps of a locked entry.
  ui::ButtonLook lockLook;
  lockLook.color = kLocked;
  Button* lock = ui::MakeButton(layout.lock + std::to_string(tile.index), page, at, size, "", lockLook);
  // The badge sits 30 in from the tile's top right corner; on a 320 by 168 tile that is (130, 54).
  ui::MakeBadge("LockIcon", &lock->transform(), ui::Icon::Lock, {size.x * 0.5f - 30, size.y * 0.5f - 30}, 40,
                pal::kNeutral, pal::kAccentText);
  // In the caption's place: the name stays readable through the shade.
  engine::Image* pill = engine::MakeImage("WatchAd", &lock->transform(), {0, -60}, {176, 36}, pal::kVideo);
  ui::SetRounded(*pill, 18);
  // Lets a tap on the pill through to the lock button under it.
  pill->raycastTarget = false;
  ui::MakeIcon("VideoIcon", &pill->transform(), ui::Icon::Video, {-62, 0}, 24, pal::kText);
  engine::Text* watch = ui::MakeLabel("Text", &pill->transform(), "WATCH AD", ui::TextStyle::Caption, {14, 0},
                                      {130, 30}, pal::kText);
  watch->fontStyle = engine::FontStyle::Bold;
  ui::FitOnOneLine(watch, 124, 14);

  panel.pills.push_back(pill);
  const auto index = static_cast<std::size_t>(tile.index);
  // Tiles may arrive out of table order, as outfits do when grouped by category. If index 12 comes
  // first, both lists grow to 13 with nulls before it, and later tiles fill the gaps.
  if (panel.entries.size() <= index) {
    panel.entries.resize(index + 1, nullptr);
    panel.locks.resize(index + 1, nullptr);
  }
  panel.entries[index] = entry;
  panel.locks[index] = &lock->gameObject();
}

// Builds a whole panel and returns it hidden, on its first page. The tiles have no listeners yet;
// the caller adds them through entries and locks.
BuiltPanel BuildPanel(const PanelLayout& layout, const std::vector<Page>& pages) {
  BuiltPanel panel;
  panel.root = ui::MakePanelRoot(layout.root);
  Transform* body = ui::MakeScreenBody(panel.root);
  ui::MakeShade(body);
  ui::MakeCard("Card", body, kCardCentre, kCardSize);
  const float left = kCardCentre.x - kCardSize.x * 0.5f;
  const float right = kCardCentre.x + kCardSize.x * 0.5f;
  ui::MakeBadge("TitleIcon", body, layout.icon, {left + 56, kTitleY}, 58, pal::kPrimary);
  engine::Text* title = ui::MakeLabel("Title", body, layout.title, ui::TextStyle::Title,
                                      {left + 300, kTitleY}, {400, 60}, pal::kText);
  title->alignment = engine::TextAnchor::MiddleLeft;
  GameObject* root = panel.root;
  ui::MakeIconButton(layout.close, body, {right - 50, kTitleY}, 64, ui::Icon::Close, pal::kNeutral)
      ->onClick.AddListener([root = Ref<GameObject>(root)] {
        if (!root) return;
        // Closed on its first page, so the next opening shows that page.
        if (auto* tabs = root->GetComponent<UnlockTabs>()) tabs->ShowPage(0);
        root->SetActive(false);
      });

  panel.tabs = root->AddComponent<UnlockTabs>();
  const float gap = 8;
  // The card's width, less 20 at each side and the gaps, is shared evenly among the tabs. Four
  // pages give (1040 - 40 - 24) / 4 = 244 each, with the first tab centred at -520 + 20 + 122 =
  // -378.
  const float tabW =
      (kCardSize.x - 40 - gap * static_cast<float>(pages.size() - 1)) / static_cast<float>(pages.size());
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const float x = left + 20 + (tabW + gap) * static_cast<float>(p) + tabW * 0.5f;
    ui::ButtonLook look;
    look.color = pal::kNeutral;
    look.fontSize = 17;
    Button* tab =
        ui::MakeButton(layout.tab + std::to_string(p), body, {x, kTabY}, {tabW, 46}, pages[p].tab, look);
    // Holds the tabs component by Ref and the page number by value, as the loop's variables are
    // gone when the tap comes.
    tab->onClick.AddListener([tabs = Ref<UnlockTabs>(panel.tabs), n = static_cast<int>(p)] {
      if (tabs) tabs->ShowPage(n);
    });
    // Tab and page are added in the same pass, so one number names both in ShowPage.
    panel.tabs->tabs.emplace_back(&tab->gameObject());
    // Fills the body, so tile positions count from the same origin as the card and the tabs.
    GameObject* page = &engine::MakeFullRect("Page" + std::to_string(p), body)->gameObject();
    panel.tabs->pages.emplace_back(page);
    for (std::size_t s = 0; s < pages[p].tiles.size(); ++s)
      BuildTile(panel, layout, &page->transform(), static_cast<int>(s), pages[p].tiles[s]);
  }
  // Leaves one page active and the others off before the root is hidden, so the first opening
  // already shows a single page.
  panel.tabs->ShowPage(0);
  auto* offers = root->AddComponent<VideoOffers>();
  for (engine::Image* pill : panel.pills) offers->pills.emplace_back(pill);
  root->SetActive(false);
  return panel;
}

ui::Icon IconOf(WeaponType type) {
  switch (type) {
    case WeaponType::Pistol: return ui::Icon::Pistol;
    case WeaponType::Rifle: return ui::Icon::Rifle;
    case WeaponType::Sniper: return ui::Icon::Sniper;
    case WeaponType::RPG: return ui::Icon::Rocket;
    case WeaponType::Melee: return ui::Icon::Blade;
  }
  // Reached just by a value outside the listed types.
  return ui::Icon::Pistol;
}

std::vector<Page> WeaponPages(const WeaponTable& table) {
  std::vector<Page> pages;
  for (std::size_t i = 0; i < table.weapons.size(); ++i) {
    const WeaponRow& w = table.weapons[i];
    // Each sixth row opens a page, named after that row's group; the groups of the five rows after
    // it are not looked at. With no group the name is counted, so row 6 gives SET 2.
    if (i % 6 == 0) pages.push_back({w.group.empty() ? fmt::format("SET {}", i / 6 + 1) : w.group, {}});
    const std::string caption = w.type == WeaponType::Melee
                                    ? fmt::format("DMG {:.0f}  |  MELEE", w.damage)
                                    : fmt::format("DMG {:.0f}  |  RANGE {:.0f} M", w.damage, w.range);
    pages.back().tiles.push_back({static_cast<int>(i), w.name, caption, IconOf(w.type), pal::kAccentText});
  }
  return pages;
}

std::vector<Page> VehiclePages(const InPlayVehicleTable& table) {
  std::vector<Page> pages;
  for (std::size_t i = 0; i < table.vehicles.size(); ++i) {
    const InPlayVehicleRow& v = table.vehicles[i];
    // The tab names the range it holds, counted from 1. With 14 vehicles the tabs read 1 - 6, 7 -
    // 12 and 13 - 14, the last one cut short by the min.
    if (i % 6 == 0)
      pages.push_back({fmt::format("{} - {}", i + 1, std::min(i + 6, table.vehicles.size())), {}});
    // A row without a car is a bike, which decides both the caption and the icon.
    const char* kind = v.car ? vehicles::Proportions(*v.car).name : "Bike";
    pages.back().tiles.push_back(
        {static_cast<int>(i), v.name, kind, v.car ? ui::Icon::Car : ui::Icon::Bike, pal::kSecondary});
  }
  return pages;
}

const char* OutfitTabTitle(game::OutfitCategory category) {
  switch (category) {
    case game::OutfitCategory::Shirts: return "TOPS";
    case game::OutfitCategory::Pents: return "PANTS";
    case game::OutfitCategory::Caps: return "HATS";
    case game::OutfitCategory::Glasses: return "SHADES";
    case game::OutfitCategory::Shoes: return "SHOES";
    case game::OutfitCategory::Gloves: return "GLOVES";
    case game::OutfitCategory::Bags: return "BAGS";
    case game::OutfitCategory::Hairs: return "HAIR";
  }
  return "";
}

// One page per category, in the outfit screen's tab order; eight items fill a page.
std::vector<Page> OutfitPages(const selection::OutfitTable& table) {
  constexpr std::size_t kPerPage = 8;
  // Starts with one page per category, so the tab order is settled before any row is read,
  // whatever order the table has.
  std::vector<Page> pages(game::kOutfitCategoryCount);
  for (std::size_t i = 0; i < table.items.size(); ++i) {
    const selection::OutfitItemRow& row = table.items[i];
    auto at = static_cast<std::size_t>(selection::OutfitTabOf(row.category));
    pages[at].tab = OutfitTabTitle(row.category);
    // More items than a page holds go on over a further page of the same tab name.
    while (pages[at].tiles.size() == kPerPage) {
      at = at + 1 < pages.size() && pages[at + 1].tab == pages[at].tab ? at + 1 : pages.size();
      if (at == pages.size()) pages.push_back({OutfitTabTitle(row.category), {}});
    }
    pages[at].tiles.push_back({static_cast<int>(i),
                               row.name,
                               selection::CategoryName(row.category),
                               ui::Icon::Shirt,
                               {1.0f, 0.55f, 0.75f, 1}});
  }
  // A category without items still has its untitled page here; removing it keeps an empty tab off
  // the panel.
  std::erase_if(pages, [](const Page& p) { return p.tiles.empty(); });
  return pages;
}

// The three callers place these 86 apart, which leaves 8 between buttons 78 wide.
Button* OpenButton(const char* name, Transform* parent, glm::vec2 at, ui::Icon icon,
                   std::function<void()> open) {
  Button* b = ui::MakeIconButton(name, parent, at, 78, icon, kHudButton);
  b->onClick.AddListener(std::move(open));
  return b;
}

void Show(const Ref<GameObject>& go) {
  if (go) go->SetActive(true);
}

// The three open buttons sit in a row under the mini map, clear of the map and the right thumb.
void BuildWeaponPanel(Game_Manager& gm, Transform* controls, UnlockPanelChoices& choices) {
  const WeaponTable& table = Weapons();
  const PanelLayout layout{"WeaponPanel",
                           "WEAPONS",
                           ui::Icon::Gun,
                           "OpenWeaponPanel",
                           "CloseWeaponPanel",
                           "ShowWeaponBlock",
                           "getGunsIndex",
                           "WatchAdToUnlockguns",
                           3};
  BuiltPanel panel = BuildPanel(layout, WeaponPages(table));
  gm.gunsWindow = panel.root;
  // The manager gets the same page objects that the tabs switch.
  for (const auto& page : panel.tabs->pages) gm.weaponsPanel.push_back(page);

  // Read once, at build time, so gm.Player has to be set before. Without a player or its
  // EquipSlots the panel is still built, but a tap then just reports the index to the manager.
  GameObject* player = gm.Player.get();
  auto* slots = player ? player->GetComponent<kit::EquipSlots>() : nullptr;
  std::vector<kit::Weapon> carried;
  // The slots take the whole table in its order, locked weapons too, so slot number and table
  // index are the same. The locks are enforced by equipAllowed below.
  for (const WeaponRow& row : table.weapons) carried.push_back(ToKitWeapon(row));
  if (slots) slots->SetWeapons(std::move(carried));

  Ref<GameObject> window(panel.root);
  Ref<kit::EquipSlots> slotsRef(slots);
  std::vector<Ref<kit::ItemSlot>> items;
  for (std::size_t i = 0; i < panel.entries.size(); ++i) {
    Button* entry = panel.entries[i];
    // WeaponPages makes a tile for each row, so nothing is skipped in practice. That matters for
    // items, which is appended to and yet read by weapon index.
    if (!entry) continue;
    const int index = static_cast<int>(i);
    auto* item = entry->gameObject().AddComponent<kit::ItemSlot>();
    item->itemIndex = index;
    item->itemName = table.weapons[i].name;
    items.emplace_back(item);
    // The manager hears of the index first. The window closes only if Select succeeds, so a
    // refused weapon leaves the panel open for another choice.
    entry->onClick.AddListener(
        OnManager([index, item = Ref<kit::ItemSlot>(item), slotsRef, window](Game_Manager& g) {
          g.getGunsIndex(index);
          if (item && slotsRef && item->Select(*slotsRef) && window) window->SetActive(false);
        }));
    // WatchAdToUnlockguns takes no index, so the chosen one has to be set just before it. The
    // vehicle and outfit locks follow the same order.
    panel.locks[i]->GetComponent<Button>()->onClick.AddListener(OnManager([index](Game_Manager& g) {
      g.getGunsIndex(index);
      g.WatchAdToUnlockguns();
    }));
    gm.gunsCustmization.push_back({&entry->gameObject(), table.weapons[i].name, table.weapons[i].videos,
                                   table.weapons[i].price, 0, panel.locks[i]});
  }
  // Opening also tells the slots, which the other two panels have no need of.
  OpenButton(layout.open, controls, {-576, -95}, ui::Icon::Gun, [window, slotsRef] {
    Show(window);
    if (slotsRef) slotsRef->OpenWeaponPanel();
  });

  // The fire button's picture, on its own image over the button.
  engine::Image* picture = nullptr;
  if (GameObject* fire = gm.gunButton.get()) {
    picture = engine::MakeImage("FireButtonPicture", &fire->transform(), {0, 0}, {78, 78}, pal::kText);
    // The picture covers the fire button, so it must let the taps through.
    picture->raycastTarget = false;
    auto* change = picture->gameObject().AddComponent<game::ButtonImageChange>();
    change->mainButton = picture;
    change->rifleImage = ui::IconSprite(ui::Icon::Rifle);
    change->rpgImage = ui::IconSprite(ui::Icon::Rocket);
    change->pistolImage = ui::IconSprite(ui::Icon::Pistol);
    change->sniperImage = ui::IconSprite(ui::Icon::Sniper);
    change->meleeImage = ui::IconSprite(ui::Icon::Blade);
    change->punchImage = ui::IconSprite(ui::Icon::Fist);
    // The fist shows until a weapon is equipped.
    picture->sprite = change->punchImage;
    fire->AddComponent<game::WeaponsIndex>();
  }
  // What follows acts on the slots; the panel and the fire picture are complete without them.
  if (!slots) return;
  // The number keys and the wheel reach the slots without the panel: they obey its locks too.
  slots->equipAllowed = [items = std::move(items)](int index) {
    // An index outside the list, or one whose tile has been destroyed, is refused before usable()
    // is asked.
    return index >= 0 && static_cast<std::size_t>(index) < items.size() &&
           items[static_cast<std::size_t>(index)] && items[static_cast<std::size_t>(index)]->usable();
  };
  // The slots belong to the player and the pictures to the HUD, so the listener's handle is kept
  // in choices, on the HUD.
  choices.equipped = slots->onEquipped.AddScopedListener([](int index) {
    const auto& rows = Weapons().weapons;
    // Guards the table lookup against an index that names no row.
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return;
    const char* name = WeaponTypeName(rows[static_cast<std::size_t>(index)].type);
    if (game::ButtonImageChange* change = game::ButtonImageChange::instance()) change->Index(name);
    if (game::WeaponsIndex* chosen = game::WeaponsIndex::instance()) chosen->Index(name);
  });
  choices.unequipped = slots->onUnequipped.AddScopedListener([] {
    if (game::ButtonImageChange* change = game::ButtonImageChange::instance()) change->UnEquipImage();
  });
  // The player walks out with the first weapon in hand, as before the panel existed, and the
  // fire button shows it from the first frame.
  slots->Equip(0);
  // Taken straight from the table, so it does not depend on the listener above having found a
  // ButtonImageChange.
  if (picture && !table.weapons.empty()) picture->sprite = ui::IconSprite(IconOf(table.weapons[0].type));
}

// Runs pick with the table index and then closes the window, whatever pick did; weapons don't use
// it because they close on success alone. The entry at i must not be null.
template <typename Pick>
void WireChoice(BuiltPanel& panel, std::size_t i, Pick pick) {
  GameObject* window = panel.root;
  panel.entries[i]->onClick.AddListener(
      [pick, window = Ref<GameObject>(window), index = static_cast<int>(i)] {
        pick(index);
        if (window) window->SetActive(false);
      });
}

void BuildVehiclePanel(Game_Manager& gm, Transform* controls, UnlockPanelChoices& choices) {
  const InPlayVehicleTable& table = InPlayVehicles();
  const PanelLayout layout{"VehiclePanel",
                           "VEHICLES",
                           ui::Icon::Car,
                           "OpenVehiclePanel",
                           "CloseVehiclePanel",
                           "ShowVehiclePage",
                           "getVehicleIndex",
                           "WatchAdToUnlockVehicl",
                           3};
  BuiltPanel panel = BuildPanel(layout, VehiclePages(table));
  // The hooks are read through this reference at tap time, so they can be set after the panels are
  // built, as the scene builder does.
  Ref<UnlockPanelChoices> plug(&choices);
  for (std::size_t i = 0; i < panel.entries.size(); ++i) {
    if (!panel.entries[i]) continue;
    const int index = static_cast<int>(i);
    WireChoice(panel, i, [plug](int n) {
      // The manager gets the index before the hook runs, so a hook can rely on the manager already
      // knowing the choice.
      if (Game_Manager* g = Game_Manager::Instance()) g->getVehicleIndex(n);
      if (plug && plug->onVehicleChosen) plug->onVehicleChosen(n);
    });
    panel.locks[i]->GetComponent<Button>()->onClick.AddListener(OnManager([index](Game_Manager& g) {
      g.getVehicleIndex(index);
      g.WatchAdToUnlockVehicl();
    }));
    const InPlayVehicleRow& row = table.vehicles[i];
    // WatchAd and Text are the names BuildTile gives the pill and its label. Renaming either there
    // needs the same change here, as the results are used without a check.
    engine::Text* caption =
        panel.locks[i]->transform().Find("WatchAd")->Find("Text")->gameObject().GetComponent<engine::Text>();
    // Takes the index and the lock's caption as well, which the weapon and outfit entries do
    // without.
    gm.vehiclesCustmization.push_back({&panel.entries[i]->gameObject(), row.name, row.videos, row.price, 0,
                                       index, panel.locks[i], caption});
  }
  Ref<GameObject> window(panel.root);
  OpenButton(layout.open, controls, {-490, -95}, ui::Icon::Car, [window] { Show(window); });
}

void BuildOutfitPanel(Game_Manager& gm, Transform* controls, UnlockPanelChoices& choices) {
  const selection::OutfitTable& table = selection::Outfits();
  const PanelLayout layout{"OutfitPanel",
                           "OUTFIT",
                           ui::Icon::Shirt,
                           "OpenOutfitPanel",
                           "CloseOutfitPanel",
                           "ShowOutfitPage",
                           "getCustmizationIndex",
                           "WatchAdToUnlockCustmizations",
                           4};
  BuiltPanel panel = BuildPanel(layout, OutfitPages(table));
  Ref<UnlockPanelChoices> plug(&choices);
  // Runs over the table and not over the entries: OutfitPages gives each row exactly one tile, so
  // an entry and a lock exist for every index.
  for (std::size_t i = 0; i < table.items.size(); ++i) {
    const int index = static_cast<int>(i);
    WireChoice(panel, i, [plug](int n) {
      if (Game_Manager* g = Game_Manager::Instance()) g->getCustmizationIndex(n);
      if (plug && plug->onOutfitChosen) plug->onOutfitChosen(n);
    });
    panel.locks[i]->GetComponent<Button>()->onClick.AddListener(OnManager([index](Game_Manager& g) {
      g.getCustmizationIndex(index);
      g.WatchAdToUnlockCustmizations();
    }));
    const selection::OutfitItemRow& row = table.items[i];
    gm.playerCustmization.push_back({&panel.entries[i]->gameObject(), row.videos, row.price, panel.locks[i]});
  }
  Ref<GameObject> window(panel.root);
  OpenButton(layout.open, controls, {-404, -95}, ui::Icon::Shirt, [window] { Show(window); });
}

}  // namespace

// Shows page n and hides the others, colouring the tabs to match. A number outside the range hides
// them all. Pages without a tab are allowed for, and destroyed objects are passed over.
void UnlockTabs::ShowPage(int n) {
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const bool shown = static_cast<int>(i) == n;
    if (pages[i]) pages[i]->SetActive(shown);
    if (i < tabs.size() && tabs[i]) {
      if (auto* image = tabs[i]->GetComponent<engine::Image>())
        image->color = shown ? pal::kPrimary : pal::kNeutral;
    }
  }
}

void VideoOffers::Update() {
  const game::AdsManager* ads = game::AdsManager::Instance();
  // No ads manager counts the same as no video ready.
  const int lit = ads && ads->IsRewardedReady() ? 1 : 0;
  // lit_ holds the state last painted, so the pills are recoloured on a change and not on every
  // frame.
  if (lit == lit_) return;
  lit_ = lit;
  glm::vec4 color = pal::kVideo;
  if (lit == 0) color = {0.36f, 0.34f, 0.46f, 1};
  for (const auto& pill : pills) {
    if (pill) pill->color = color;
  }
}

void BuildUnlockPanels(Game_Manager& gm, GameObject* hud) {
  if (!hud) return;
  Transform* controls = &hud->transform();
  // Under the on-foot controls the open buttons come and go with that group; without it they sit
  // on the HUD itself.
  if (Transform* onFoot = hud->transform().Find("PlayerControls")) controls = onFoot;
  // Made before the panels, since all three builders take it by reference and the weapon panel
  // stores its listener handles in it.
  auto* choices = hud->AddComponent<UnlockPanelChoices>();
  BuildWeaponPanel(gm, controls, *choices);
  BuildVehiclePanel(gm, controls, *choices);
  BuildOutfitPanel(gm, controls, *choices);
}

}  // namespace content
