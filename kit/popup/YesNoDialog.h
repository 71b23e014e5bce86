#pragma once
// A yes/no question with an optional address that opens when the player says yes (a store page,
// a web page). Drawn in-game above everything else, modal to input, never holding up the frame;
// it waits its turn behind pop-ups already open (PopupQueue).
//
//   kit::YesNoDialog("Enjoying the game?", "Rate it in the store.", "Rate", "Later")
//       .SetUrl(storePage)
//       .OnNo([] { ... })
//       .Show();
//
// Only http and https addresses are opened, through the dialog's own opener or the default one
// (SetDefaultPopupUrlOpener in PopupUrl.h, set by the game at start-up). Buttons: "PopupYes",
// "PopupNo" (see PopupView.h for every object name).

#include <functional>
#include <string>

#include "kit/popup/PopupRequest.h"

namespace kit {

class YesNoDialog {
 public:
  YesNoDialog(std::string title, std::string message, std::string yesText = "Yes", std::string noText = "No");

  YesNoDialog& SetUrl(std::string url);
  YesNoDialog& SetUrlOpener(UrlOpener opener);
  YesNoDialog& OnYes(std::function<void()> onYes);
  YesNoDialog& OnNo(std::function<void()> onNo);

  // Queues the dialog; this object may go away afterwards.
  void Show() const;

  const PopupRequest& request() const { return request_; }

 private:
  PopupRequest request_;
};

}  // namespace kit
