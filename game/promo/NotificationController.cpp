/*
 * Puts a copy of the template, if one is set, under its own transform, then initialises local
 * notifications.
 */
#include "game/promo/NotificationController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "kit/notify/LocalNotifications.h"

namespace game {

void NotificationController::Start() {
  if (NotificationsTemplate) engine::Instantiate(NotificationsTemplate, &transform());
  kit::LocalNotifications::Install(engine::Engine::Get()).Initialize(true);
}

}  // namespace game
