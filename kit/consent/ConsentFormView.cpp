/*
 * Shows the form's title, message and two answer buttons, and reports the outcome to a single
 * handler. Both buttons and OnDestroy end in Finish, where the first call wins.
 */
#include "kit/consent/ConsentFormView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFactory.h"
#include "kit/consent/ConsentUi.h"

namespace kit {

ConsentFormView* ConsentFormView::Build(const ConsentFormTexts& texts, int sortingOrder,
                                        AnswerHandler onAnswer) {
  constexpr glm::vec2 kPanel{760.0f, 380.0f};
  const ConsentModal modal = MakeConsentModal("ConsentForm", sortingOrder, kPanel);
  MakeConsentLabel("ConsentFormTitle", modal.panel, texts.title, 30, {0, 145}, {kPanel.x - 60, 50},
                   engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
  MakeConsentLabel("ConsentFormMessage", modal.panel, texts.message, 20, {0, 35}, {kPanel.x - 60, 160},
                   engine::TextAnchor::UpperLeft);

  auto* view = modal.root->AddComponent<ConsentFormView>();
  view->onAnswer_ = std::move(onAnswer);
  // Both answers carry the same weight on screen: neither is the "easy" one.
  engine::Button* no = engine::MakeButton("ConsentFormDoNotConsent", modal.panel, {-170, -130}, {300, 64},
                                          texts.doNotConsentText);
  engine::Button* yes =
      engine::MakeButton("ConsentFormConsent", modal.panel, {170, -130}, {300, 64}, texts.consentText);
  no->onClick.AddListener([view] { view->Finish(false); });
  yes->onClick.AddListener([view] { view->Finish(true); });
  return view;
}

// `done_` is set before the modal closes, so the OnDestroy that follows an answer does not report
// a second, empty one.
void ConsentFormView::Finish(std::optional<bool> personalized) {
  if (done_) return;
  done_ = true;
  // An empty value comes only from OnDestroy, when the objects are already being destroyed and
  // there is nothing left to close.
  if (personalized) CloseConsentModal(gameObject());
  // Moved out so that the handler and its captures are released when this call ends.
  AnswerHandler handler = std::move(onAnswer_);
  if (handler) handler(personalized);
}

void ConsentFormView::OnDestroy() { Finish(std::nullopt); }

}  // namespace kit
