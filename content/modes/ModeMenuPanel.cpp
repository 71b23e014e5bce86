/*
 * Builds the mode menu: a row of mode cards with highlight frames, an unlock button for the last
 * mode, and the bottom navigation row. The ModeSelectionListener is added first and serves as both
 * the target of the clicks and the holder of references to the frames, progress texts, lockable
 * card and message box. A card click passes through two listeners, one recording the mode and one
 * swapping to the panel named by EnvoPanelPath, the same function RegisterModes uses for
 * registration.
 */
#include "content/modes/ModeCards.h"
#include "content/modes/ModesTemplates.h"
#include "content/ui/PanelKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/ButtonClicks.h"
#include "game/menus/PanelSwap.h"
#include "game/modes/ModeSelectionListener.h"

namespace content {
namespace {

namespace pal = ui::palette;
using game::ModeSelectionListener;

constexpr glm::vec2 kCardSize{262, 310};

// Indexed by mode - 1, so the order must follow the mode numbers. If kModeCount grew without a new
// row here, the extra card would have empty texts and CardArt's default icon and colour.
const modes::CardArt kModeArt[game::kModeCount] = {
    {"DOWNTOWN", "100 LEVELS", ui::Icon::Car, pal::kPrimary},
    {"RUSH HOUR", "50 LEVELS", ui::Icon::Trophy, pal::kSecondary},
    {"OUTLAWS", "100 LEVELS", ui::Icon::Gun, pal::kDanger},
    {"SAFARI", "100 LEVELS", ui::Icon::Globe, pal::kSuccess},
};

}  // namespace

std::string EnvoPanelPath(int mode) { return "Menus/EnvoSelection" + std::to_string(mode); }

engine::GameObject* BuildModeMenu() {
  engine::GameObject* root = ui::MakePanelRoot("ModeMenu");
  auto* menu = root->AddComponent<ModeSelectionListener>();
  engine::Transform* body = ui::MakeScreenBody(root);
  ui::MakeBackdrop(body);
  ui::MakeTitle(body, "CHOOSE MODE", ui::Icon::Trophy);

  // Gathers the listener's separate text fields so the loop can fill them by index; this order
  // ties each field to its mode.
  engine::Ref<engine::Text>* texts[game::kModeCount] = {
      &menu->mode1ProgressionText, &menu->mode2ProgressionText, &menu->mode3ProgressionText,
      &menu->mode4ProgressionText};
  for (int m = 1; m <= game::kModeCount; ++m) {
    // Cards are 282 apart and 262 wide, leaving gaps of 20. The four centres are -423, -141, 141
    // and 423, symmetric about the middle.
    const glm::vec2 centre{-423.0f + 282.0f * static_cast<float>(m - 1), -14};
    // The frame sits behind its card; mode 1's shows until a mode is picked.
    menu->highlight[static_cast<size_t>(m - 1)] = engine::Ref<engine::GameObject>(
        modes::MakeHighlightFrame("Highlight" + std::to_string(m), body, centre, kCardSize, m == 1));
    // Must stay after the frame, because siblings added later draw in front. GetChild(5) below is
    // the card's "Progress" chip and its child 0 the text, so it relies on MakeModeCard's child
    // order.
    engine::Button* card =
        modes::MakeModeCard("SelectMode" + std::to_string(m), body, centre, kCardSize, kModeArt[m - 1]);
    card->gameObject().AddComponent<game::ButtonClicks>();
    *texts[m - 1] = engine::Ref<engine::Text>(
        card->transform().GetChild(5)->GetChild(0)->gameObject().GetComponent<engine::Text>());
    // First the choice of mode, then the mode's environment panel in the menu's place.
    card->onClick.AddListener([ref = engine::Ref<ModeSelectionListener>(menu), m] {
      if (ModeSelectionListener* l = ref.get()) l->SelectMode(m);
    });
    // Checks its own reference again, so the swap is skipped if the menu no longer exists by then.
    card->onClick.AddListener([ref = engine::Ref<ModeSelectionListener>(menu), m] {
      if (ModeSelectionListener* l = ref.get()) game::SwapPanel(*l, EnvoPanelPath(m));
    });
    // Only the last mode's card is handed over as lockable, which is why the unlock button below
    // shares its x of 423.
    if (m == game::kModeCount) menu->lockedBtn = engine::Ref<engine::Button>(card);
  }
  engine::Button* unlock = ui::MakeButton("WatchVideoUnlockMode4Btn", body, {423, -206}, {240, 58}, "UNLOCK",
                                          ui::ButtonLook::Video());
  unlock->gameObject().AddComponent<game::ButtonClicks>();
  ui::OnClick(unlock, menu, &ModeSelectionListener::WatchVideoUnlockMode4Btn);

  ui::OnClick(ui::MakeButton("Back", body, {-520, -292}, {200, 70}, "BACK", ui::ButtonLook::Back()), menu,
              &ModeSelectionListener::Back);
  engine::Button* video = ui::MakeButton("WatchVideoBtn", body, {-160, -292}, {300, 70}, "FREE +500 GOLD",
                                         ui::ButtonLook::Video());
  video->gameObject().AddComponent<game::ButtonClicks>();
  ui::OnClick(video, menu, &ModeSelectionListener::WatchVideoBtn);
  ui::OnClick(ui::MakeButton("ShowStore", body, {160, -292}, {220, 70}, "STORE",
                             ui::ButtonLook::Secondary(ui::Icon::Cart)),
              menu, &ModeSelectionListener::ShowStore);
  ui::OnClick(ui::MakeButton("NextButton", body, {500, -292}, {240, 76}, "GARAGE",
                             ui::ButtonLook::Primary(ui::Icon::Shirt)),
              menu, &ModeSelectionListener::NextButton);

  // Added last so that the box appears in front of the cards and buttons.
  menu->dialougeBox = engine::Ref<engine::GameObject>(ui::MakeMessageBox(body, "DialougeBox"));
  return root;
}

}  // namespace content
