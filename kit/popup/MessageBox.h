#pragma once
// A message box: a title, a message and an OK button. Drawn in-game above everything else, modal
// to input, never holding up the frame; boxes asked for while another pop-up is open wait their
// turn (PopupQueue).
//
//   kit::MessageBox::Show("Attention", "Watch the full ad to receive your reward.");
//
// Buttons: "PopupOk" (see PopupView.h for every object name).

#include <functional>
#include <string>

namespace kit {

class MessageBox {
 public:
  // onClosed runs when the player presses OK.
  static void Show(std::string title, std::string message, std::function<void()> onClosed = {});
  static void Show(std::string title, std::string message, std::string okText,
                   std::function<void()> onClosed);
};

}  // namespace kit
