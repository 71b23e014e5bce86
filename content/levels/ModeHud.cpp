#include "content/levels/ModeHud.h"

#include <string>

#include "content/ui/PanelKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/level/LevelHud.h"

namespace content::levels {

namespace {

namespace pal = ui::palette;
constexpr glm::vec4 kPanel{0.07f, 0.09f, 0.18f, 0.72f};
constexpr float kNoticeSeconds = 2.0f;

// The checkpoint notice goes again by itself once it has been read.
class HideAfter : public engine::Behaviour {
 public:
  float seconds = kNoticeSeconds;
  void OnEnable() override { StartCoroutine(Hide()); }

 private:
  engine::Coroutine Hide() {
    co_await engine::WaitForSeconds{seconds};
    gameObject().SetActive(false);
  }
};

// Esc presses the pause button, as a tap would: not while it is switched off.
class PauseKey : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> pause;
  void Update() override {
    if (!pause || !pause->interactable || !pause->gameObject().activeInHierarchy()) return;
    if (engine::Input::GetKeyDown(engine::Key::Escape)) pause->onClick.Invoke();
  }
};

engine::Image* Chip(const char* name, engine::Transform* parent, glm::vec2 at, glm::vec2 size) {
  engine::Image* chip = engine::MakeImage(name, parent, at, size, kPanel);
  ui::SetRounded(*chip, 22);
  return chip;
}

}  // namespace

ModeHudParts AddModeHud(int mode) {
  engine::GameObject* root = ui::MakePanelRoot("hudMain", engine::CanvasOrder::Hud);
  engine::Transform* body = ui::MakeScreenBody(root);
  ModeHudParts parts;

  engine::GameObject* host = engine::GameObject::Create("LevelHud");
  parts.hud = host->AddComponent<game::LevelHud>();
  parts.hud->hudMain = root;

  // Top left: mode and the countdown, where the eye goes between turns.
  engine::Image* clock = Chip("TimerChip", body, {0, 0}, {250, 92});
  ui::Pin(clock->GetComponent<engine::RectTransform>(), {0, 1}, {24, -24});
  ui::MakeIcon("ClockIcon", &clock->transform(), ui::Icon::Star, {-88, 0}, 44, pal::kGold);
  parts.timer = ui::MakeLabel("timeText", &clock->transform(), "00:00", ui::TextStyle::Number, {22, 6},
                              {180, 52}, pal::kText);
  ui::MakeLabel("ModeText", &clock->transform(), "MODE " + std::to_string(mode), ui::TextStyle::Caption,
                {22, -30}, {180, 24}, pal::kTextDim);

  // Bottom right: the speed.
  engine::Image* dial = Chip("SpeedChip", body, {0, 0}, {200, 110});
  ui::Pin(dial->GetComponent<engine::RectTransform>(), {1, 0}, {-24, 24});
  parts.hud->speedText = ui::MakeLabel("speedText", &dial->transform(), "0", ui::TextStyle::Display, {0, 12},
                                       {180, 70}, pal::kText);
  ui::MakeLabel("SpeedUnit", &dial->transform(), "KM/H", ui::TextStyle::Caption, {0, -36}, {180, 24},
                pal::kAccentText);

  ui::ButtonLook round;
  round.color = kPanel;
  round.fontSize = 38;
  engine::Button* pause = ui::MakeButton("btnPause", body, {0, 0}, {84, 84}, "II", round);
  ui::Pin(pause->GetComponent<engine::RectTransform>(), {1, 1}, {-24, -24});
  parts.hud->btnPause = &pause->gameObject();
  ui::OnClick(pause, parts.hud, &game::LevelHud::PauseScene);
  host->AddComponent<PauseKey>()->pause = pause;

  engine::Image* notice = engine::MakeImage("checkpointText", body, {0, 150}, {520, 90}, pal::kSecondary);
  ui::SetRounded(*notice, 30);
  ui::FitOnOneLine(ui::MakeLabel("Text", &notice->transform(), "CHECKPOINT  +50", ui::TextStyle::Title,
                                 {0, 0}, {500, 80}, pal::kText),
                   480);
  notice->gameObject().AddComponent<HideAfter>();
  notice->gameObject().SetActive(false);
  parts.hud->checkpointText = &notice->gameObject();

  parts.hud->loadingImg = ui::MakeLoadingOverlay(&root->transform(), "loadingImg");
  return parts;
}

}  // namespace content::levels
