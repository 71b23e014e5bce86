/*
 * Builds the store screen from a table of deals. BuildStore makes the root, its StoreMenuListner
 * and a full-size page, then calls MakeTile for each table entry. A tile binds its watch button to
 * the listener method named in the entry and gives the button's text back to the listener as that
 * deal's counter. The number of videos comes from game::RuleOf, so the table holds only looks,
 * words and bindings.
 */
#include <array>
#include <string>

#include "content/menus/MenuTemplates.h"
#include "content/ui/PanelKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/menus/ButtonClicks.h"
#include "game/menus/StoreMenuListner.h"

namespace content {
namespace {

using game::StoreMenuListner;
using game::StoreTile;

// The button string names two objects: the button itself and, with "Tile" in front, its card. Keep
// it different for each deal so that the names stay distinct.
struct TileLook {
  StoreTile tile;
  const char* button;  // the operation its watch button calls
  void (StoreMenuListner::*watch)();
  ui::Icon icon;
  glm::vec4 color;
  const char* heading;
  const char* detail;
};

// The length is fixed by kStoreTileCount. Too many rows fail to compile, but too few do compile
// and leave entries with null strings and a null method. The amounts in the headings are plain
// text and must be kept in step with the rewards by hand.
constexpr std::array<TileLook, game::kStoreTileCount> kTiles = {{
    {StoreTile::CashF, "watchAdVideoCashReward", &StoreMenuListner::watchAdVideoCashReward, ui::Icon::Cash,
     ui::palette::kCash, "15000 CASH", "Quick deal"},
    {StoreTile::CashL, "watchAdVideoCashRewardL", &StoreMenuListner::watchAdVideoCashRewardL, ui::Icon::Cash,
     ui::palette::kCash, "15000 CASH", "Big deal"},
    {StoreTile::GunF, "watchAdVideoGunRewardF", &StoreMenuListner::watchAdVideoGunRewardF, ui::Icon::Gun,
     ui::palette::kDanger, "5 WEAPONS", "Street kit"},
    {StoreTile::GunL, "watchAdVideoGunRewardL", &StoreMenuListner::watchAdVideoGunRewardL, ui::Icon::Gun,
     ui::palette::kDanger, "6 WEAPONS", "Heavy kit"},
    {StoreTile::Pack, "watchAdVideoPackReward", &StoreMenuListner::watchAdVideoPackReward, ui::Icon::Trophy,
     ui::palette::kPrimary, "MEGA PACK", "Cash, guns, cars, outfits"},
    {StoreTile::HealthF, "watchAdVideoHealthReward", &StoreMenuListner::watchAdVideoHealthReward,
     ui::Icon::Heart, ui::palette::kDanger, "+80 HEALTH", "Next free ride"},
    {StoreTile::HealthL, "watchAdVideoHealthRewardL", &StoreMenuListner::watchAdVideoHealthRewardL,
     ui::Icon::Heart, ui::palette::kDanger, "+100 HEALTH", "Next free ride"},
}};

void MakeTile(const TileLook& look, engine::Transform* page, glm::vec2 centre, StoreMenuListner* store) {
  engine::Image* card = ui::MakeCard(std::string("Tile") + look.button, page, centre, {280, 232});
  engine::Transform* t = &card->transform();
  ui::MakeBadge("Badge", t, look.icon, {0, 62}, 84, look.color);
  ui::MakeLabel("Heading", t, look.heading, ui::TextStyle::Heading, {0, 2}, {260, 36})->fontSize = 28;
  ui::MakeLabel("Detail", t, look.detail, ui::TextStyle::Caption, {0, -28}, {260, 26}, ui::palette::kTextDim);
  // A rule of 3 videos, for example, makes the button start at "0/3".
  const int videos = game::RuleOf(look.tile).videos;
  engine::Button* watch = ui::MakeButton(look.button, t, {0, -78}, {230, 56}, "0/" + std::to_string(videos),
                                         ui::ButtonLook::Video());
  watch->gameObject().AddComponent<game::ButtonClicks>();
  ui::OnClick(watch, store, look.watch);
  // The counter is the button's own caption, found as the Text below it. It is stored by tile id
  // and not by table position, so rows can be reordered without mixing up counters.
  store->counterText(look.tile) = watch->gameObject().GetComponentInChildren<engine::Text>();
}

}  // namespace

// The name becomes the root's name, which lets one builder serve several template paths.
engine::GameObject* BuildStore(const char* name) {
  engine::GameObject* root = ui::MakePanelRoot(name, engine::CanvasOrder::Overlays);
  auto* store = root->AddComponent<StoreMenuListner>();
  engine::Transform* body = ui::MakeScreenBody(root);
  ui::MakeBackdrop(body);
  ui::MakeTitle(body, "STORE", ui::Icon::Cart);
  ui::MakeLabel("Hint", body, "Watch videos in a row to unlock each deal", ui::TextStyle::Caption, {0, 140},
                {900, 30}, ui::palette::kTextDim);

  engine::Transform* page = &engine::MakeFullRect("Deals", body)->transform();
  // The page goes into the listener's panel list as a single entry holding all the tiles.
  store->panel.emplace_back(&page->gameObject());
  for (size_t i = 0; i < kTiles.size(); ++i) {
    // Four deals on top, three below, centred.
    const bool top = i < 4;
    // The top row has columns -1.5 to 1.5, so x runs -450, -150, 150, 450; the lower row has -1 to
    // 1, giving -300, 0, 300. Cards of 280 by 232 leave gaps of 20 across and 14 between rows. The
    // offsets assume exactly four and three deals, so another count needs new ones.
    const float col = top ? static_cast<float>(i) - 1.5f : static_cast<float>(i - 4) - 1.0f;
    MakeTile(kTiles[i], page, {col * 300.0f, top ? 0.0f : -246.0f}, store);
  }

  engine::Button* close =
      ui::MakeIconButton("Close", body, {0, 0}, 72, ui::Icon::Close, ui::palette::kDanger);
  ui::Pin(close->GetComponent<engine::RectTransform>(), {1, 1}, {-24, -22});
  ui::OnClick(close, store, &StoreMenuListner::Close);

  // Made after the tiles and the close button, so both panels come last among the children of
  // body.
  store->dialoguePanel = ui::MakeMessageBox(body);
  store->adRewardPanel = ui::MakeRewardFlash(body);
  return root;
}

}  // namespace content
