#pragma once
// The rate-us question: a yes/no dialog whose yes opens the game's store page.

#include <string>

namespace game {

class NativeRateUS {
 public:
  std::string title;
  std::string message;
  std::string yesButton = "Rate";
  std::string noButton = "Later";
  std::string appLink;

  NativeRateUS(std::string title, std::string message);
  NativeRateUS(std::string title, std::string message, std::string yesButtonText, std::string noButtonText);

  void SetUrlString(std::string url) { appLink = std::move(url); }
  void init() const;
};

}  // namespace game
