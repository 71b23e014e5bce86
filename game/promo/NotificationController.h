#pragma once
// Sets up local notifications on its first frame and drops reminders left from an earlier run.

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace game {

class NotificationController : public engine::Behaviour {
 public:
  engine::Template NotificationsTemplate;

  void Start() override;
};

}  // namespace game
