#pragma once
// How the game asks a yes/no question through the pop-up package: build one, optionally give it
// an address, then init() shows it.

#include <string>

namespace game {

class NativeDialog {
 public:
  std::string title;
  std::string message;
  std::string yesButton = "Yes";
  std::string noButton = "No";
  std::string urlString;

  NativeDialog(std::string title, std::string message);
  NativeDialog(std::string title, std::string message, std::string yesButtonText, std::string noButtonText);

  void SetUrlString(std::string url) { urlString = std::move(url); }
  // Shows the dialog; a stored address opens when the player says yes.
  void init() const;
};

}  // namespace game
