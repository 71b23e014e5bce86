/*
 * Turns a request into live scene objects and reports one outcome for them. Build makes the
 * canvas, shade, panel and buttons; a button's listener leads to Answer, which hides and destroys
 * the root and then calls the handler, while OnDestroy covers objects that go away unanswered.
 * Both paths share answered_, so whichever runs first is the one that reports.
 */
#include "kit/popup/PopupView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace kit {
namespace {

constexpr glm::vec2 kPanelSize{640.0f, 320.0f};
constexpr glm::vec2 kButtonSize{220.0f, 60.0f};
constexpr float kButtonY = -105.0f;
constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.55f};
constexpr glm::vec4 kPanelColor{0.96f, 0.96f, 0.96f, 1.0f};

engine::Text* Label(const char* name, engine::Transform* parent, const std::string& text, int size,
                    glm::vec2 centre, glm::vec2 extent, engine::FontStyle style) {
  engine::Text* t = engine::MakeText(name, parent, text, size, centre, extent);
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->fontStyle = style;
  t->raycastTarget = false;
  return t;
}

}  // namespace

PopupView* PopupView::Build(const PopupRequest& request, int sortingOrder, AnswerHandler onAnswer) {
  engine::Canvas* canvas = engine::MakeCanvas("Popup", sortingOrder);
  engine::GameObject& root = canvas->gameObject();
  engine::DontDestroyOnLoad(&root);
  engine::Transform* rootT = &root.transform();

  // The shade is a raycast target over the whole screen: whatever sits below never sees a click.
  engine::RectTransform* shadeRect = engine::MakeFullRect("PopupBlocker", rootT);
  shadeRect->gameObject().AddComponent<engine::Image>()->color = kShade;

  engine::Image* panel = engine::MakeImage("PopupPanel", rootT, {0, 0}, kPanelSize, kPanelColor);
  engine::Transform* panelT = &panel->transform();
  // Texts are 640 - 60 = 580 wide, so centred ones keep a margin of 30 on each side.
  Label("PopupTitle", panelT, request.title, 30, {0, 115}, {kPanelSize.x - 60, 50}, engine::FontStyle::Bold);
  Label("PopupMessage", panelT, request.message, 22, {0, 25}, {kPanelSize.x - 60, 120},
        engine::FontStyle::Normal);

  auto* view = root.AddComponent<PopupView>();
  view->onAnswer_ = std::move(onAnswer);
  // The listeners hold a bare pointer to the view; it sits on the root above the buttons, so they
  // go together.
  auto wire = [view](engine::Button* b, PopupAnswer answer) {
    b->onClick.AddListener([view, answer] { view->Answer(answer); });
  };
  if (request.kind == PopupKind::MessageBox) {
    wire(engine::MakeButton("PopupOk", panelT, {0, kButtonY}, kButtonSize, request.okText), PopupAnswer::Ok);
  } else {
    // Centres at -140 and 140 with a width of 220 span -250 to -30 and 30 to 250: a gap of 60.
    wire(engine::MakeButton("PopupNo", panelT, {-140, kButtonY}, kButtonSize, request.noText),
         PopupAnswer::No);
    wire(engine::MakeButton("PopupYes", panelT, {140, kButtonY}, kButtonSize, request.yesText),
         PopupAnswer::Yes);
  }
  return view;
}

void PopupView::Answer(PopupAnswer answer) {
  if (answered_) return;  // a second click in the same frame
  // Set before the destroy, because OnDestroy must find the flag up or the handler would also hear
  // Dismissed.
  answered_ = true;
  // Hidden at once so the next queued pop-up is the only one shown; the objects go at frame end.
  gameObject().SetActive(false);
  engine::Destroy(&gameObject());
  AnswerHandler handler = std::move(onAnswer_);
  if (handler) handler(answer);
}

void PopupView::OnDestroy() {
  if (answered_) return;
  answered_ = true;
  AnswerHandler handler = std::move(onAnswer_);
  if (handler) handler(PopupAnswer::Dismissed);
}

}  // namespace kit
