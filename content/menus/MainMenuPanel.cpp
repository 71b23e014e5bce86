/*
 * Builds the main menu template: a canvas root carrying a MainMenuListener, with the logo text, a
 * play button, a video button, a row of tiles, corner icons and two message panels below it. The
 * listener is created first because its pointer goes into the click bindings made afterwards. Its
 * panel templates, message box and reward flash are handed over by assigning its fields during the
 * build. The tile row and the link row come from small local tables that pair a look with a
 * listener method.
 */
#include "content/menus/MenuTemplates.h"
#include "content/ui/PanelKit.h"
#include "content/ui/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/ButtonClicks.h"
#include "game/menus/MainMenuListener.h"

namespace content {
namespace {

using game::MainMenuListener;

// A square tile of the menu's second row: icon on a badge, a word under it.
engine::Button* MakeTile(const char* name, engine::Transform* parent, glm::vec2 centre, ui::Icon icon,
                         const char* label, glm::vec4 color) {
  // The button's own caption stays empty because the icon and the word are laid out by hand. In a
  // tile 150 high, the icon covers -16 to 48 and the word -61 to -31, so they do not touch.
  engine::Button* tile =
      ui::MakeButton(name, parent, centre, {170, 150}, {}, {color, ui::palette::kText, false, icon, 0});
  engine::Transform* t = &tile->transform();
  ui::MakeIcon("Icon", t, icon, {0, 16}, 64);
  ui::MakeLabel("Text", t, label, ui::TextStyle::Caption, {0, -46}, {160, 30})->fontStyle =
      engine::FontStyle::Bold;
  tile->gameObject().AddComponent<game::ButtonClicks>();
  return tile;
}

}  // namespace

engine::GameObject* BuildMainMenu() {
  engine::GameObject* root = ui::MakePanelRoot("MainMenu");
  auto* menu = root->AddComponent<MainMenuListener>();
  // The daily reward panel is entry 0 and the store entry 1; keep this order, since code that
  // indexes the list depends on it.
  menu->panelsTemplate = {engine::Resources::Load("Menus/DailyRewardMenu"),
                          engine::Resources::Load("Menus/Store")};
  engine::Transform* body = ui::MakeScreenBody(root);
  ui::MakeBackdrop(body);

  // The game's name on the left, the way into play on the right.
  ui::MakeLabel("Logo", body, "RIVEX", ui::TextStyle::Display, {-330, 150}, {600, 90}, ui::palette::kText)
      ->fontSize = 96;
  ui::MakeLabel("LogoCity", body, "CITY", ui::TextStyle::Display, {-330, 62}, {600, 80},
                ui::palette::kPrimary)
      ->fontSize = 84;
  ui::MakeLabel("Tagline", body, "Drive. Fly. Rule the streets.", ui::TextStyle::Body, {-330, -4}, {600, 40},
                ui::palette::kTextDim);

  ui::ButtonLook playLook = ui::ButtonLook::Primary(ui::Icon::Play);
  playLook.fontSize = 52;
  engine::Button* play = ui::MakeButton("Play", body, {330, 110}, {400, 120}, "PLAY", playLook);
  auto* breathe = play->gameObject().AddComponent<ui::Tween>();
  breathe->kind = ui::TweenKind::Pulse;
  breathe->duration = 1.6f;
  breathe->amplitude = 0.03f;
  play->gameObject().AddComponent<game::ButtonClicks>();
  ui::OnClick(play, menu, &MainMenuListener::Play);

  // Play covers 50 to 170 vertically and this button -45 to 29, which leaves 21 units between
  // them.
  engine::Button* video =
      ui::MakeButton("WatchVideoBtn", body, {330, -8}, {400, 74}, "FREE +1000 CASH", ui::ButtonLook::Video());
  video->gameObject().AddComponent<game::ButtonClicks>();
  ui::OnClick(video, menu, &MainMenuListener::WatchVideoBtn);

  // The method pointer lets a table row carry its own click handler, so a new tile needs a row
  // here and no further binding code.
  struct TileDef {
    const char* name;
    ui::Icon icon;
    const char* label;
    glm::vec4 color;
    void (MainMenuListener::*op)();
  };
  const TileDef tiles[] = {
      {"PlayerSelection", ui::Icon::Car, "GARAGE", ui::palette::kSecondary,
       &MainMenuListener::PlayerSelection},
      {"Store", ui::Icon::Cart, "STORE", ui::palette::kSuccess, &MainMenuListener::Store},
      {"DailyRewardMenu", ui::Icon::Gift, "DAILY", ui::palette::kPrimary, &MainMenuListener::DailyRewardMenu},
      {"Settings", ui::Icon::Gear, "SETTINGS", ui::palette::kNeutral, &MainMenuListener::Settings},
  };
  // Four centres 190 apart: -285, -95, 95 and 285, symmetric about the middle, with 20 units
  // between tiles 170 wide. A fifth tile would need a start of -380 to stay centred.
  float x = -285;
  for (const TileDef& d : tiles) {
    ui::OnClick(MakeTile(d.name, body, {x, -170}, d.icon, d.label, d.color), menu, d.op);
    x += 190;
  }
  engine::Button* exit = ui::MakeIconButton("Exit", body, {0, 0}, 76, ui::Icon::Exit, ui::palette::kDanger);
  // The corner is set by Pin, not by the {0, 0} given above: bottom right, 26 units in from both
  // edges.
  ui::Pin(exit->GetComponent<engine::RectTransform>(), {1, 0}, {-26, 26});
  ui::OnClick(exit, menu, &MainMenuListener::Exit);

  // Small print along the bottom left.
  struct LinkDef {
    const char* name;
    ui::Icon icon;
    void (MainMenuListener::*op)();
  };
  const LinkDef links[] = {{"RateUs", ui::Icon::Star, &MainMenuListener::RateUs},
                           {"MoreGames", ui::Icon::Globe, &MainMenuListener::MoreGames},
                           {"PrivacyPolicy", ui::Icon::Shield, &MainMenuListener::PrivacyPolicy}};
  // Offsets from the bottom-left corner are 26, 106 and 186; buttons 64 wide stepped by 80 leave
  // gaps of 16.
  float lx = 26;
  for (const LinkDef& l : links) {
    engine::Button* b = ui::MakeIconButton(l.name, body, {0, 0}, 64, l.icon, ui::palette::kCardRaised);
    ui::Pin(b->GetComponent<engine::RectTransform>(), {0, 0}, {lx, 26});
    ui::OnClick(b, menu, l.op);
    lx += 80;
  }

  // Both are made after the other children of body, so they come last in sibling order. Widgets
  // added below these lines would come after them.
  menu->dialoguePanel = ui::MakeMessageBox(body);
  menu->adRewardPanel = ui::MakeRewardFlash(body);
  return root;
}

}  // namespace content
