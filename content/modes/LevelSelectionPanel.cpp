#include <string>

#include "content/modes/ModeCards.h"
#include "content/modes/ModesTemplates.h"
#include "content/promo/PromoViews.h"
#include "content/ui/PanelKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "game/inhouse/InHouseManager.h"
#include "game/menus/ButtonClicks.h"
#include "game/modes/LevelSelectionListener.h"
#include "game/modes/ModeSelectionListener.h"
#include "game/state/Constants.h"

namespace content {
namespace {

namespace pal = ui::palette;
using game::LevelSelectionListener;

constexpr glm::vec2 kViewSize{1180, 290};
constexpr glm::vec2 kCardSize{196, 256};
constexpr float kStep = 226;      // card to card
constexpr float kFrameGrow = 22;  // the highlight frame around a card
constexpr float kLeadIn = 10;     // from the content's left edge to the first frame
constexpr int kButtons = 100;     // the largest mode
constexpr glm::vec2 kPromoSlot{420, 256};

const char* const kModeTitles[] = {"DOWNTOWN", "RUSH HOUR", "OUTLAWS", "SAFARI MODE"};
const glm::vec4 kModeColors[] = {pal::kPrimary, pal::kSecondary, pal::kDanger, pal::kSuccess};

// Lays `rect` out from the content's left edge, `x` to its pivot.
void FromLeft(engine::RectTransform* rect, float x, glm::vec2 pivot) {
  rect->anchorMin = rect->anchorMax = {0, 0.5f};
  rect->pivot = pivot;
  rect->anchoredPosition = {x, 0};
}

}  // namespace

engine::GameObject* BuildLevelSelection() {
  engine::GameObject* root = ui::MakePanelRoot("LevelSelection");
  auto* panel = root->AddComponent<LevelSelectionListener>();
  engine::Transform* body = ui::MakeScreenBody(root);
  ui::MakeBackdrop(body);
  const int mode = game::Constants::selectedMode;
  const bool known = mode >= 1 && mode <= game::kModeCount;
  ui::MakeTitle(body, known ? kModeTitles[mode - 1] : "SELECT LEVEL", ui::Icon::Star);
  const glm::vec4 color = known ? kModeColors[mode - 1] : pal::kPrimary;

  // The strip: a tray behind a viewport that clips the scrolled cards.
  ui::MakeCard("Tray", body, {0, -24}, kViewSize + glm::vec2{24, 24}, pal::kTrack, 30);
  engine::Image* view = engine::MakeImage("ScrollView", body, {0, -24}, kViewSize, {1, 1, 1, 0});
  auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
  scroll->vertical = false;
  engine::RectTransform* content = engine::MakeRect("Content", &view->transform(), {0, 0}, {0, 0});
  content->anchorMin = content->anchorMax = {0, 0.5f};
  content->pivot = {0, 0.5f};
  content->anchoredPosition = {0, 0};
  // Only as long as the mode's own levels, plus the slot of the in-house entry after the last one.
  const int shown = known ? panel->modeTotalLevel[static_cast<size_t>(mode - 1)] : kButtons;
  content->sizeDelta = {kLeadIn * 2 + kStep * static_cast<float>(shown) + kPromoSlot.x + kFrameGrow,
                        kViewSize.y};
  scroll->content = engine::Ref<engine::RectTransform>(content);
  panel->contentPanel = engine::Ref<engine::RectTransform>(content);
  panel->scrollView = engine::Ref<engine::ScrollRect>(scroll);

  for (int i = 0; i < kButtons; ++i) {
    const float frameLeft = kLeadIn + kStep * static_cast<float>(i);
    // The frame's left edge is its pivot, so scrolling to it puts the whole card in view.
    engine::GameObject* frame = modes::MakeHighlightFrame("Highlighter" + std::to_string(i + 1),
                                                          &content->transform(), {0, 0}, kCardSize, false);
    FromLeft(frame->GetComponent<engine::RectTransform>(), frameLeft, {0, 0.5f});
    panel->highlighters.emplace_back(frame);
    engine::Button* b = modes::MakeLevelCard("SelectLevel" + std::to_string(i + 1), &content->transform(),
                                             {0, 0}, kCardSize, i + 1, color);
    FromLeft(b->GetComponent<engine::RectTransform>(), frameLeft + (kCardSize.x + kFrameGrow) * 0.5f,
             {0.5f, 0.5f});
    b->gameObject().AddComponent<game::ButtonClicks>();
    b->onClick.AddListener([ref = engine::Ref<LevelSelectionListener>(panel), n = i + 1] {
      if (LevelSelectionListener* l = ref.get()) l->SelectLevel(n);
    });
    panel->levelsButtons.emplace_back(b);
  }

  // Another of the studio's games at the end of the strip; it joins only with something to show.
  game::InHouseManager* promo =
      promo::BuildListEntry(&content->transform(), promo::DescriptorUrl().icons, kPromoSlot.x, kPromoSlot.y);
  FromLeft(promo->GetComponent<engine::RectTransform>(),
           kLeadIn + kStep * static_cast<float>(shown) + kFrameGrow, {0, 0.5f});

  ui::OnClick(ui::MakeButton("Back", body, {-520, -292}, {200, 70}, "BACK", ui::ButtonLook::Back()), panel,
              &LevelSelectionListener::Back);
  engine::Button* video =
      ui::MakeButton("WatchVideoBtn", body, {0, -292}, {320, 70}, "FREE +500 GOLD", ui::ButtonLook::Video());
  video->gameObject().AddComponent<game::ButtonClicks>();
  ui::OnClick(video, panel, &LevelSelectionListener::WatchVideoBtn);
  ui::OnClick(ui::MakeButton("ShowStore", body, {500, -292}, {220, 70}, "STORE",
                             ui::ButtonLook::Secondary(ui::Icon::Cart)),
              panel, &LevelSelectionListener::ShowStore);
  return root;
}

}  // namespace content
