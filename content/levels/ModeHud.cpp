#include "content/levels/ModeHud.h"

#include <string>

#include "content/hud/GameHud.h"
#include "content/ui/PanelKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/hud/HudMenuListener.h"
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

}  // namespace

ModeHudParts AddModeHud(int mode) {
  HudParts hud = BuildGameHud({});
  ModeHudParts parts;
  parts.listener = hud.listener;

  // Top right, beside the pause button: the countdown and the mode, clear of the status and mini
  // map on the left and of the banner the top centre carries.
  engine::Image* clock = engine::MakeImage("TimerChip", hud.screen, {0, 0}, {260, 96}, kPanel);
  ui::SetRounded(*clock, 22);
  ui::Pin(clock->GetComponent<engine::RectTransform>(), {1, 1}, {-116, -20});
  parts.timer = ui::MakeLabel("timeText", &clock->transform(), "00:00", ui::TextStyle::Number, {0, 10},
                              {240, 56}, pal::kText);
  ui::MakeLabel("ModeText", &clock->transform(), "MODE " + std::to_string(mode), ui::TextStyle::Caption,
                {0, -30}, {240, 24}, pal::kTextDim);

  // The level's notice says what the gate was worth and goes again by itself.
  engine::GameObject* notice = hud.listener->checkpointText.get();
  if (auto* text = notice ? notice->GetComponent<engine::Text>() : nullptr) text->text = "CHECKPOINT  +50";
  if (notice) notice->AddComponent<HideAfter>();

  engine::GameObject* host = engine::GameObject::Create("LevelHud");
  parts.hud = host->AddComponent<game::LevelHud>();
  parts.hud->listener = hud.listener;
  parts.hud->btnPause = &hud.pause->gameObject();
  parts.hud->checkpointText = notice;
  host->AddComponent<PauseKey>()->pause = hud.pause;

  RaiseOverlays(hud);
  hud.root->SetActive(true);
  return parts;
}

}  // namespace content::levels
