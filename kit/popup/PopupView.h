#pragma once
// One pop-up on screen: a canvas above the ad views with a full-screen shade that takes every
// click the dialog does not, a panel with the title and message, and its buttons. It lives on the
// pop-up's root object and survives scene loads, as a system dialog would.
//
// Object names (stable, for tests and soak runs): root "Popup", shade "PopupBlocker", panel
// "PopupPanel", texts "PopupTitle" and "PopupMessage", buttons "PopupOk" (message box),
// "PopupYes" and "PopupNo" (yes/no dialog).

#include <functional>

#include "engine/core/Component.h"
#include "kit/popup/PopupRequest.h"

namespace kit {

class PopupView : public engine::Behaviour {
 public:
  using AnswerHandler = std::function<void(PopupAnswer)>;

  // Builds the pop-up's objects at the root of the scene; `onAnswer` hears the button chosen
  // once, or Dismissed when the objects are destroyed first.
  static PopupView* Build(const PopupRequest& request, int sortingOrder, AnswerHandler onAnswer);

  bool answered() const { return answered_; }
  void OnDestroy() override;

 private:
  void Answer(PopupAnswer answer);

  AnswerHandler onAnswer_;
  bool answered_ = false;
};

}  // namespace kit
