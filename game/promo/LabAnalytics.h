#pragma once
// The game's one entry point for named analytics events: counts runs, turns free text into valid
// event names, starts the services (dependency check, messaging listeners) and offers the crash
// breadcrumb log.

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace kit {
struct MessagingMessage;
}

namespace game {

class LabAnalytics : public engine::Behaviour {
 public:
  // First one wins; an empty slot is filled from the scene.
  static LabAnalytics* Instance();

  void Awake() override;
  void Start() override;

  // Leading full stops, digits and spaces go; spaces become "_"; every run of other characters
  // outside [a-zA-Z0-9_] becomes one "_". Never rejects: may return "".
  static std::string Filter(std::string_view text);
  void LogEvent(std::string_view text);
  void CrashlyticsEvent(std::string_view text);
  void InitCrashlytics();

  // Messaging listeners only write to the log; a token's value is never written.
  static void OnTokenReceived(const std::string& token);
  static void OnMessageReceived(const kit::MessagingMessage& message);
};

}  // namespace game
