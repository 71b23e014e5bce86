/*
 * Builds the city-choice panel for one mode: a root with that mode's selection component, a bottom
 * row of buttons, and either a single city card or a city card beside a lockable snow card.
 * BuildEnvoPanel runs NewPanel first, because everything added later needs the component as its
 * click target and the body as its parent. Clicks go to the component's own methods, and in the
 * two-card modes the component is handed references to the snow card and the message box.
 */
#include <string>

#include "content/modes/ModeCards.h"
#include "content/modes/ModesTemplates.h"
#include "content/ui/PanelKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/menus/ButtonClicks.h"
#include "game/menus/PanelSwap.h"
#include "game/modes/EnvoSelection.h"

namespace content {
namespace {

namespace pal = ui::palette;
using game::EnvoSelectionPanel;
using game::SnowLockedEnvoPanel;

constexpr glm::vec2 kCardSize{400, 300};

const modes::CardArt kCityArt{"RIVEX CITY", "SUNNY STREETS", ui::Icon::Car, {0.25f, 0.55f, 0.92f, 1}};
const modes::CardArt kSnowArt{"SNOW CITY", "ICY ROADS, WHITE ROOFS", ui::Icon::Star, pal::kText};

// Returns the component through `panel` as its common base, and the parent for the layout through
// `body`. Any mode outside 1 to 3 gets EnvoSelection4, so `panel` is set for every value.
// BuildEnvoPanel casts by the same mode numbers, so the two must change together.
engine::GameObject* NewPanel(int mode, EnvoSelectionPanel*& panel, engine::Transform*& body) {
  engine::GameObject* root = ui::MakePanelRoot("EnvoSelection" + std::to_string(mode));
  switch (mode) {
    case 1: panel = root->AddComponent<game::EnvoSelection1>(); break;
    case 2: panel = root->AddComponent<game::EnvoSelection2>(); break;
    case 3: panel = root->AddComponent<game::EnvoSelection3>(); break;
    default: panel = root->AddComponent<game::EnvoSelection4>(); break;
  }
  body = ui::MakeScreenBody(root);
  ui::MakeBackdrop(body);
  ui::MakeTitle(body, "CHOOSE CITY", ui::Icon::Globe);
  return root;
}

void AddBottomRow(engine::Transform* body, EnvoSelectionPanel* panel) {
  ui::OnClick(ui::MakeButton("Back", body, {-520, -292}, {200, 70}, "BACK", ui::ButtonLook::Back()), panel,
              &EnvoSelectionPanel::Back);
  engine::Button* video =
      ui::MakeButton("WatchVideoBtn", body, {0, -292}, {320, 70}, "FREE +500 GOLD", ui::ButtonLook::Video());
  video->gameObject().AddComponent<game::ButtonClicks>();
  ui::OnClick(video, panel, &EnvoSelectionPanel::WatchVideoBtn);
}

engine::Button* Card(engine::Transform* body, const std::string& name, glm::vec2 centre,
                     const modes::CardArt& art, bool snow) {
  engine::Button* b = modes::MakeEnvoCard(name, body, centre, kCardSize, art, snow);
  b->gameObject().AddComponent<game::ButtonClicks>();
  return b;
}

}  // namespace

engine::GameObject* BuildEnvoPanel(int mode) {
  EnvoSelectionPanel* base = nullptr;
  engine::Transform* body = nullptr;
  engine::GameObject* root = NewPanel(mode, base, body);
  AddBottomRow(body, base);

  if (mode == 2) {
    // One city for this mode, the day look; snow belongs to the other modes.
    auto* panel = static_cast<game::EnvoSelection2*>(base);
    ui::OnClick(Card(body, "SelectEnvo", {0, -14}, kCityArt, false), panel,
                &game::EnvoSelection2::SelectEnvo);
    return root;
  }

  // The cast is unchecked: it holds only while NewPanel gives every mode except 2 a component
  // derived from SnowLockedEnvoPanel.
  auto* panel = static_cast<SnowLockedEnvoPanel*>(base);
  engine::Button* city = Card(body, "SelectEnvo1", {-230, -14}, kCityArt, false);
  // The listener keeps an engine::Ref and tests it at click time, so a click does nothing once the
  // panel is gone. The argument is the city's number, 1 here and 2 for snow.
  city->onClick.AddListener([ref = engine::Ref<SnowLockedEnvoPanel>(panel)] {
    if (SnowLockedEnvoPanel* p = ref.get()) p->SelectEnvo(1);
  });
  engine::Button* snow = Card(body, "SelectEnvo2", {230, -14}, kSnowArt, true);
  snow->onClick.AddListener([ref = engine::Ref<SnowLockedEnvoPanel>(panel)] {
    if (SnowLockedEnvoPanel* p = ref.get()) p->SelectEnvo(2);
  });
  // This must be the button MakeEnvoCard returned, because lock visuals are looked up by child
  // index beneath it.
  panel->lockedBtn = engine::Ref<engine::Button>(snow);
  // Placed just under the snow card: the card's lower edge is at -14 - 150 = -164 and this
  // button's top edge at -206 + 29 = -177.
  engine::Button* unlock = ui::MakeButton("WatchVideoUnlockEnvo2Btn", body, {230, -206}, {260, 58},
                                          "UNLOCK SNOW", ui::ButtonLook::Video());
  unlock->gameObject().AddComponent<game::ButtonClicks>();
  ui::OnClick(unlock, panel, &SnowLockedEnvoPanel::WatchVideoUnlockEnvo2Btn);
  panel->dialougeBox = engine::Ref<engine::GameObject>(ui::MakeMessageBox(body, "DialougeBox"));

  if (mode == 1) {
    // Mode 1's own hundred levels: level selection with the environment already stored.
    engine::Button* levels = ui::MakeButton("Levels", body, {500, -292}, {240, 76}, "LEVELS",
                                            ui::ButtonLook::Primary(ui::Icon::Trophy));
    levels->onClick.AddListener([ref = engine::Ref<SnowLockedEnvoPanel>(panel)] {
      if (SnowLockedEnvoPanel* p = ref.get()) {
        game::ClickSound(game::kSelectSound);
        game::SwapPanel(*p, "Menus/LevelSelection");
      }
    });
  }
  return root;
}

}  // namespace content
