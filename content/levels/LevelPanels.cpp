/*
 * Builds the three end-of-level panels in code and registers their builders under resource paths:
 * the finish banner, the reward menu and the time-out menu. Each builder makes a root and a body,
 * fills the body with widgets and puts the matching game script on the root. The two menus also
 * wire their buttons to script methods and store in the script the widgets it works with. Level
 * numbers are read while a panel is being built, so game::Constants::selectedLevel must be set
 * before that.
 */
#include "content/levels/LevelPanels.h"

#include <string>

#include "content/selection/SelectionTables.h"
#include "content/ui/PanelKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/level/PreLevelClear.h"
#include "game/levelui/LevelClearMenuScript.h"
#include "game/levelui/LevelFailListener.h"
#include "game/state/Constants.h"

namespace content::levels {

namespace {

using engine::GameObject;
using engine::Transform;
namespace pal = ui::palette;

// One line of the reward card: what it is on the left, the coins on the right.
engine::Text* RewardRow(Transform* card, const char* name, const char* label, float y, ui::Icon icon) {
  // The bare name goes to the amount on the right, which is the only part returned; the icon and
  // the caption get suffixed names. The amount starts at "0" until something writes to the
  // returned label.
  ui::MakeIcon(std::string(name) + "Icon", card, icon, {-230, y}, 40, pal::kGold);
  ui::MakeLabel(std::string(name) + "Label", card, label, ui::TextStyle::Body, {-90, y}, {220, 44},
                pal::kTextDim);
  return ui::MakeLabel(name, card, "0", ui::TextStyle::Number, {170, y}, {200, 50}, pal::kText);
}

GameObject* BuildPreLevelComplete() {
  GameObject* root = ui::MakePanelRoot("PreLevelComplete");
  Transform* body = ui::MakeScreenBody(root);
  engine::Image* ribbon = ui::MakeCard("Ribbon", body, {0, 120}, {760, 140}, pal::kPrimary, 40);
  ui::MakeLabel("Title", &ribbon->transform(), "FINISH!", ui::TextStyle::Display, {0, 14}, {700, 90},
                pal::kText);
  // The text is fixed when the panel is built: with selectedLevel at 7 it reads "LEVEL 7", and a
  // later change does not reach it.
  ui::MakeLabel("Level", &ribbon->transform(), "LEVEL " + std::to_string(game::Constants::selectedLevel),
                ui::TextStyle::Heading, {0, -44}, {700, 40}, pal::kText);
  // This panel lays no shade over the screen, unlike the two menus, so the scene stays in view
  // behind the ribbon.
  root->AddComponent<game::PreLevelClear>();
  return root;
}

GameObject* BuildLevelCompleteMenu() {
  GameObject* root = ui::MakePanelRoot("LevelCompleteMenu");
  Transform* body = ui::MakeScreenBody(root);
  ui::MakeShade(body);
  // Added before the widgets so that its pointers can be filled as they are made. Code that runs
  // inside AddComponent finds them not yet filled.
  auto* menu = root->AddComponent<game::LevelClearMenuScript>();
  // Passes on only the number of cars, taken from the same table the level cars are registered
  // from, so the two counts agree.
  menu->carCatalogueSize = static_cast<int>(selection::Cars().cars.size());

  engine::Image* card = ui::MakeCard("Card", body, {0, -10}, {640, 420});
  Transform* c = &card->transform();
  ui::MakeIcon("Trophy", c, ui::Icon::Trophy, {0, 170}, 86, pal::kGold);
  ui::MakeLabel("Title", c, "LEVEL " + std::to_string(game::Constants::selectedLevel) + " COMPLETE",
                ui::TextStyle::Title, {0, 105}, {600, 60}, pal::kAccentText);
  menu->timeBonus = RewardRow(c, "timeBonus", "TIME BONUS", 40, ui::Icon::Star);
  menu->stuntsBonus = RewardRow(c, "stuntsBonus", "STUNT POINTS", -15, ui::Icon::Check);
  menu->totalGold = RewardRow(c, "totalGold", "TOTAL GOLD", -80, ui::Icon::Coin);
  // Overrides the plain text colour that RewardRow gives to each amount, setting the total apart
  // from the two bonuses.
  menu->totalGold->color = pal::kGold;

  engine::Button* triple =
      ui::MakeButton("TripleReward", c, {-150, -165}, {270, 70}, "GOLD X3", ui::ButtonLook::Video());
  ui::OnClick(triple, menu, &game::LevelClearMenuScript::AskTripleReward);
  // Despite the member's name, this is the "GOLD X3" button, whose click calls AskTripleReward.
  // The script receives the game object, not the Button component.
  menu->doubleRewardButton = &triple->gameObject();
  engine::Button* tryCar =
      ui::MakeButton("TryCarReward", c, {150, -165}, {270, 70}, "TRY CAR", ui::ButtonLook::Video());
  ui::OnClick(tryCar, menu, &game::LevelClearMenuScript::AskTryCarReward);
  menu->_TryCarBtn = &tryCar->gameObject();
  // A child of the button, so it moves and hides together with it.
  menu->tryCarImageHolder = ui::MakeIcon("tryCarImageHolder", &tryCar->transform(), ui::Icon::Car, {0, 50},
                                         46, pal::kGold);  // above the label, never over it

  // One row for each way out of the menu. The shared member-pointer type means a new row needs a
  // LevelClearMenuScript method that takes no arguments and returns nothing.
  struct Exit {
    const char* name;
    const char* label;
    float x;
    ui::ButtonLook look;
    void (game::LevelClearMenuScript::*op)();
  };
  // These buttons hang from the body, not the card. The card's lower edge is at -10 - 210 = -220
  // and their tops are at -290 + 38 = -252, which leaves 32 between them. At 220 wide and 250
  // apart, neighbours have a gap of 30.
  for (const Exit& e : {Exit{"Menu", "MENU", -250, ui::ButtonLook::Secondary(ui::Icon::Back),
                             &game::LevelClearMenuScript::Menu},
                        Exit{"Restart", "REPLAY", 0, ui::ButtonLook::Secondary(ui::Icon::Play),
                             &game::LevelClearMenuScript::Restart},
                        Exit{"Next", "NEXT", 250, ui::ButtonLook::Primary(ui::Icon::Play),
                             &game::LevelClearMenuScript::Next}})
    ui::OnClick(ui::MakeButton(e.name, body, {e.x, -290}, {220, 76}, e.label, e.look), menu, e.op);

  menu->_DialoguePanel = ui::MakeMessageBox(body, "DialoguePanel");
  GameObject* tryBox = ui::MakeMessageBox(body, "TryCarDialoguePanel");
  // The icon goes into the box after the helper has made it, which is why the box is kept in a
  // local first.
  menu->_TryCarimage =
      ui::MakeIcon("TryCarImage", &tryBox->transform(), ui::Icon::Car, {0, 60}, 70, pal::kGold);
  menu->_TryCarDialoguePanel = tryBox;
  // Parented to the root, while the shade, card, buttons and message boxes are under the body, so
  // it does not depend on the body's layout.
  menu->loadingPanel = ui::MakeLoadingOverlay(&root->transform(), "loadingPanel");
  return root;
}

GameObject* BuildLevelFailMenu() {
  GameObject* root = ui::MakePanelRoot("LevelFailMenu");
  Transform* body = ui::MakeScreenBody(root);
  ui::MakeShade(body);
  // This script is given only the loading panel; the title and hint are fixed text that it gets no
  // pointer to.
  auto* menu = root->AddComponent<game::LevelFailListener>();
  engine::Image* card = ui::MakeCard("Card", body, {0, 20}, {600, 300});
  Transform* c = &card->transform();
  ui::MakeIcon("Clock", c, ui::Icon::Close, {0, 90}, 80, pal::kDanger);
  ui::MakeLabel("Title", c, "TIME'S UP!", ui::TextStyle::Display, {0, 10}, {560, 80}, pal::kText);
  ui::MakeLabel("Hint", c, "Follow the arrow through every checkpoint to the finish.", ui::TextStyle::Caption,
                {0, -70}, {560, 40}, pal::kTextDim);
  ui::OnClick(ui::MakeButton("Menu", body, {-140, -220}, {240, 76}, "MENU",
                             ui::ButtonLook::Secondary(ui::Icon::Back)),
              menu, &game::LevelFailListener::Menu);
  // The object is called Restart while the player reads "RETRY", so a lookup by name has to use
  // the former.
  ui::OnClick(ui::MakeButton("Restart", body, {140, -220}, {240, 76}, "RETRY",
                             ui::ButtonLook::Primary(ui::Icon::Play)),
              menu, &game::LevelFailListener::Restart);
  menu->loadingPanel = ui::MakeLoadingOverlay(&root->transform(), "loadingPanel");
  return root;
}

}  // namespace

// Registers the builder functions themselves, so no panel is made here and the selected level is
// not read yet.
void RegisterLevelPanels() {
  engine::Resources::Register("Menus/PreLevelComplete", BuildPreLevelComplete);
  engine::Resources::Register("Menus/LevelCompleteMenu", BuildLevelCompleteMenu);
  engine::Resources::Register("Menus/LevelFailMenu", BuildLevelFailMenu);
}

}  // namespace content::levels
