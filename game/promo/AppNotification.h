#pragma once
// The reminder scheduled whenever the game loses focus and dropped when it comes back.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// The configuration asset of reminder texts.
struct AppNotifications {
  std::vector<std::string> Notifications;
};

class AppNotification : public engine::Behaviour {
 public:
  std::shared_ptr<const AppNotifications> messeges;
  std::string messege;           // the text last chosen
  int32_t index = 0;             // its position
  int32_t NotificationTime = 1;  // minutes

  void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace game
