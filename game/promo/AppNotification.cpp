/*
 * Losing focus picks a random text and sends it as a delayed notification; regaining focus
 * initialises notifications again, which clears the pending one.
 */
#include "game/promo/AppNotification.h"

#include <chrono>

#include "engine/core/BuildInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "kit/notify/LocalNotifications.h"

namespace game {

void AppNotification::OnApplicationFocus(bool hasFocus) {
  auto& notifications = kit::LocalNotifications::Install(engine::Engine::Get());
  if (hasFocus) {
    notifications.Initialize(true);  // a reminder that has not fired yet is dropped
    return;
  }
  // With no texts nothing is scheduled, and messege and index keep their earlier values.
  if (!messeges || messeges->Notifications.empty()) return;
  // The result is used as an index unchecked, so the upper end must stay excluded: three texts
  // allow 0, 1 or 2.
  index = engine::Random::Range(0, static_cast<int>(messeges->Notifications.size()));
  messege = messeges->Notifications[static_cast<size_t>(index)];
  kit::NotificationRequest request;
  request.title = engine::build::kProductName;
  request.text = messege;
  request.delay = std::chrono::minutes(NotificationTime);
  notifications.Send(std::move(request));
}

}  // namespace game
