/*
 * Builds the settings screen: a card with four rows, a version line and a back button, all serving
 * the Settings component on the root. The controls are created here and stored in that component's
 * fields, while button clicks and dropdown changes call its methods. Sound is a pair of buttons in
 * one spot, with extra listeners that swap which of them is visible.
 */
#include "content/menus/MenuTemplates.h"
#include "content/ui/PanelKit.h"
#include "engine/core/GameObject.h"
#include "engine/platform/QualitySettings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menus/Settings.h"

namespace content {
namespace {

// Both are measured from the centre of a card 820 wide, so its edges lie at -410 and 410. Controls
// are centred at 90 + 110 = 200, and one 340 wide covers 30 to 370.
constexpr float kLabelX = -250;
constexpr float kControlX = 90;

void RowLabel(engine::Transform* card, const char* text, ui::Icon icon, float y) {
  ui::MakeIcon("RowIcon", card, icon, {kLabelX - 88, y}, 36, ui::palette::kAccentText);
  // The box is centred at -190 and 220 wide, so left-aligned text starts at -300, 20 units right
  // of the icon's edge at -320.
  engine::Text* t =
      ui::MakeLabel("RowLabel", card, text, ui::TextStyle::Heading, {kLabelX + 60, y}, {220, 44});
  t->alignment = engine::TextAnchor::MiddleLeft;
  t->fontSize = 28;
}

}  // namespace

engine::GameObject* BuildSettingsMenu() {
  engine::GameObject* root = ui::MakePanelRoot("SettingsMenu", engine::CanvasOrder::Overlays);
  auto* settings = root->AddComponent<game::Settings>();
  engine::Transform* body = ui::MakeScreenBody(root);
  ui::MakeBackdrop(body);
  ui::MakeTitle(body, "SETTINGS", ui::Icon::Gear);
  engine::Transform* card = &ui::MakeCard("Options", body, {0, -40}, {820, 420})->transform();

  RowLabel(card, "SOUND", ui::Icon::SoundOn, 140);
  // One of the two shows: the button that turns sound off while it is on, and the other way round.
  engine::Button* on = ui::MakeButton("SoundOnFunc", card, {kControlX + 110, 140}, {220, 60}, "OFF",
                                      ui::ButtonLook::Danger(ui::Icon::SoundOff));
  engine::Button* off =
      ui::MakeButton("SoundOffFunc", card, {kControlX + 110, 140}, {220, 60}, "ON",
                     ui::ButtonLook{ui::palette::kSuccess, ui::palette::kText, true, ui::Icon::SoundOn, 0});
  // The field names follow the current state and the captions follow the action: SoundOn holds the
  // button that reads OFF.
  settings->SoundOn = &on->gameObject();
  settings->SoundOff = &off->gameObject();
  ui::OnClick(on, settings, &game::Settings::SoundOnFunc);
  ui::OnClick(off, settings, &game::Settings::SoundOffFunc);
  // This second listener only swaps the two buttons. It keeps Refs and tests each one, so a
  // destroyed button is skipped.
  on->onClick.AddListener([on = engine::Ref<engine::GameObject>(&on->gameObject()),
                           off = engine::Ref<engine::GameObject>(&off->gameObject())] {
    if (on) on.get()->SetActive(false);
    if (off) off.get()->SetActive(true);
  });
  // The mirror of the listener above. Change both together, or a click could leave both buttons
  // showing or neither.
  off->onClick.AddListener([on = engine::Ref<engine::GameObject>(&on->gameObject()),
                            off = engine::Ref<engine::GameObject>(&off->gameObject())] {
    if (off) off.get()->SetActive(false);
    if (on) on.get()->SetActive(true);
  });

  RowLabel(card, "EFFECTS", ui::Icon::Star, 50);
  // The sliders get no listener here; the component only receives the pointers.
  settings->SoundFiller = ui::MakeSlider("SoundFiller", card, {kControlX + 110, 50}, 340);
  RowLabel(card, "MUSIC", ui::Icon::SoundOn, -40);
  settings->MusicFiller =
      ui::MakeSlider("MusicFiller", card, {kControlX + 110, -40}, 340, ui::palette::kPrimary);
  RowLabel(card, "GRAPHICS", ui::Icon::Gear, -130);
  engine::Dropdown* quality = ui::MakeDropdown("Quality", card, {kControlX + 110, -130}, {340, 60});
  // The options are filled in before the listener is attached, so filling them cannot call
  // SetQuality. The level passed on is the position in this list of names, so the order must stay
  // that of QualitySettings.
  quality->AddOptions(engine::QualitySettings::names());
  quality->onValueChanged.AddListener([ref = engine::Ref<game::Settings>(settings)](int level) {
    if (game::Settings* s = ref.get()) s->SetQuality(level);
  });
  settings->dropdown = quality;

  // The label starts out empty, and its text can be set later through versionNum.
  settings->versionNum = ui::MakeLabel("VersionNum", body, "", ui::TextStyle::Caption, {0, -292}, {600, 30},
                                       ui::palette::kTextDim);
  engine::Button* back =
      ui::MakeButton("Back", body, {-500, -292}, {200, 70}, "BACK", ui::ButtonLook::Back());
  ui::OnClick(back, settings, &game::Settings::Back);
  return root;
}

}  // namespace content
