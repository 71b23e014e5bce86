/*
 * Lays the dialog out from top to bottom, keeps the toggle positions while it is open and writes
 * the outcome into the shared ConsentDialogState. Build creates the widgets and wires their clicks
 * to Flip, Accept and OpenConsentLink. A showing ends through Accept, Abandon or OnDestroy, and
 * `done_` lets only the first of them act. Answers and the closed callback come from Accept alone.
 */
#include "kit/consent/ConsentDialogView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "kit/consent/ConsentUi.h"

namespace kit {
namespace {

constexpr float kPanelWidth = 900.0f;
constexpr float kHeaderHeight = 70.0f;
constexpr float kSectionHeight = 112.0f;
constexpr float kLinksHeight = 60.0f;
constexpr float kFooterHeight = 96.0f;
constexpr float kMaxPanelHeight = 700.0f;
constexpr glm::vec4 kOnColor{0.30f, 0.69f, 0.31f, 1.0f};
constexpr glm::vec4 kOffColor{0.62f, 0.62f, 0.62f, 1.0f};

}  // namespace

ConsentDialogView* ConsentDialogView::Build(std::shared_ptr<ConsentDialogState> state, int sortingOrder) {
  const ConsentDialogContent& content = state->content;
  const std::size_t n = content.sections.size();
  const bool hasLinks = !content.links.empty();
  // Long lists squeeze their sections rather than run off the screen.
  const float wanted =
      kHeaderHeight + kSectionHeight * static_cast<float>(n) + (hasLinks ? kLinksHeight : 0) + kFooterHeight;
  // Two sections with links want 70 + 2*112 + 60 + 96 = 450 and keep their full height. Six want
  // 898, are capped at 700, and each section gets (700 - 226) / 6 = 79.
  const float height = std::min(wanted, kMaxPanelHeight);
  const float sectionHeight =
      n == 0
          ? 0
          : (height - kHeaderHeight - (hasLinks ? kLinksHeight : 0) - kFooterHeight) / static_cast<float>(n);

  const ConsentModal modal = MakeConsentModal("ConsentDialog", sortingOrder, {kPanelWidth, height});
  auto* view = modal.root->AddComponent<ConsentDialogView>();
  view->state_ = state;

  // Heights are measured from the panel's centre, so `top` starts at the upper edge and drops by
  // the height of each row once it is placed.
  float top = height / 2;
  MakeConsentLabel("ConsentDialogTitle", modal.panel, content.title, 30, {0, top - kHeaderHeight / 2},
                   {kPanelWidth - 60, kHeaderHeight - 10}, engine::TextAnchor::MiddleCenter,
                   engine::FontStyle::Bold);
  top -= kHeaderHeight;

  for (std::size_t i = 0; i < n; ++i) {
    const ConsentSection& s = content.sections[i];
    const std::string index = std::to_string(i);
    // With a toggle the text is 680 wide and centred at -80, so it spans -420 to 260; the toggle,
    // 120 wide and centred at 350, starts at 290 and stays clear of it.
    const float textWidth = s.hasToggle ? kPanelWidth - 220 : kPanelWidth - 60;
    const float left = -kPanelWidth / 2 + 30 + textWidth / 2;
    MakeConsentLabel("ConsentSectionTitle_" + index, modal.panel, s.title, 22, {left, top - 16},
                     {textWidth, 30}, engine::TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    MakeConsentLabel("ConsentSectionText_" + index, modal.panel, s.text, 16,
                     {left, top - 32 - (sectionHeight - 40) / 2}, {textWidth, sectionHeight - 40},
                     engine::TextAnchor::UpperLeft);
    if (s.hasToggle) {
      engine::Button* b =
          engine::MakeButton("ConsentToggle_" + s.id, modal.panel,
                             {kPanelWidth / 2 - 100, top - sectionHeight / 2}, {120, 48}, "On");
      // Stores the section's index because sections without a toggle make the two lists differ.
      // Sections are only ever appended to the content, so the index still fits if more are added
      // while the dialog is open.
      view->toggles_.push_back({i, b, s.initiallyOn});
      // The button is made with the label "On"; painting brings label and colour into line with
      // `initiallyOn`.
      view->Paint(view->toggles_.back());
      // The listener captures an index, not a reference, because later push_backs may move the
      // elements of `toggles_`.
      const std::size_t t = view->toggles_.size() - 1;
      b->onClick.AddListener([view, t] { view->Flip(t); });
    }
    top -= sectionHeight;
  }

  if (hasLinks) {
    const std::size_t count = content.links.size();
    // Links share the width equally: four get slots of 215 and buttons of 203, while a single one
    // has a slot of 860 and is held to 260.
    const float slot = (kPanelWidth - 40) / static_cast<float>(count);
    const float width = std::min(260.0f, slot - 12);
    for (std::size_t i = 0; i < count; ++i) {
      const float x = -kPanelWidth / 2 + 20 + slot * (static_cast<float>(i) + 0.5f);
      engine::Button* link =
          engine::MakeButton("ConsentPrivacyLink_" + std::to_string(i), modal.panel,
                             {x, top - kLinksHeight / 2}, {width, 40}, content.links[i].label);
      link->gameObject().GetComponent<engine::Image>()->color = {0.88f, 0.92f, 1.0f, 1.0f};
      // Captures the shared state rather than the view, so the click uses the opener set at that
      // moment.
      link->onClick.AddListener([state, i] { OpenConsentLink(*state, i); });
    }
    top -= kLinksHeight;
  }

  engine::Button* accept = engine::MakeButton("ConsentAccept", modal.panel, {0, top - kFooterHeight / 2},
                                              {280, 60}, content.acceptText);
  accept->onClick.AddListener([view] { view->Accept(); });
  return view;
}

void ConsentDialogView::Paint(const Toggle& t) const {
  t.button->gameObject().GetComponent<engine::Image>()->color = t.on ? kOnColor : kOffColor;
  if (auto* label = t.button->gameObject().GetComponentInChildren<engine::Text>())
    label->text = t.on ? "On" : "Off";
}

// Changes only the view's copy; nothing reaches `answers` before Accept.
void ConsentDialogView::Flip(std::size_t toggle) {
  if (done_) return;
  Toggle& t = toggles_[toggle];
  t.on = !t.on;
  Paint(t);
}

// `done_` is set before the modal closes, so the OnDestroy that follows cannot drop the callback.
// `open` is cleared before the callback runs, which lets the callback show the dialog again.
void ConsentDialogView::Accept() {
  if (done_) return;
  done_ = true;
  state_->answers.clear();
  for (const Toggle& t : toggles_) {
    state_->answers[state_->content.sections[t.section].id] = t.on ? ConsentAnswer::Yes : ConsentAnswer::No;
  }
  state_->open = false;
  CloseConsentModal(gameObject());
  // Taken out of the state first, because a callback that calls Show stores a new `onClosed`
  // there.
  std::function<void()> closed = std::move(state_->onClosed);
  state_->onClosed = nullptr;
  if (closed) closed();
}

// Clearing `open` releases waiters, and dropping `onClosed` frees whatever it captured without
// running it.
void ConsentDialogView::Abandon() {
  if (done_) return;
  done_ = true;
  state_->open = false;
  state_->onClosed = nullptr;
  CloseConsentModal(gameObject());
}

// Does its work only when the objects were destroyed from elsewhere; after Accept or Abandon it
// returns at once. The modal is already going, so it is not closed here.
void ConsentDialogView::OnDestroy() {
  if (done_) return;
  done_ = true;
  state_->open = false;
  state_->onClosed = nullptr;
}

}  // namespace kit
