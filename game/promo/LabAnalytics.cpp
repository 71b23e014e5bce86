/*
 * Sends named events to analytics and breadcrumbs to the crash log, echoing both in the engine
 * log. Awake claims the instance slot; Start then counts the run, logs it as an event and begins
 * the dependency check, whose callback adds the messaging listeners.
 */
#include "game/promo/LabAnalytics.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/store/Prefs.h"
#include "game/state/PrefKeys.h"
#include "game/state/Wallet.h"
#include "kit/services/ServiceHub.h"

namespace game {

using Slot = engine::InstanceSlot<LabAnalytics>;

namespace {
kit::ServiceHub& Services() { return kit::ServiceHub::Install(engine::Engine::Get()); }

// Plain ASCII ranges, so the locale has no say and the bytes of accented UTF-8 letters do not
// pass.
bool NameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
}  // namespace

LabAnalytics* LabAnalytics::Instance() { return Slot::GetOrFind(); }

void LabAnalytics::Awake() { Slot::ClaimFirst(this); }

void LabAnalytics::Start() {
  // Raised before it is read back, so a first run reports 1 and its event is named Session_1.
  AddToKey(keys::Session, 1);
  LogEvent("Session " + std::to_string(engine::Prefs::GetInt(keys::Session, 0)));
  InitCrashlytics();
}

// "3. Level 2: won!" gives "Level_2__won_": the leading "3. " goes, the colon and the space after
// it each give an underscore, and so does the final mark.
std::string LabAnalytics::Filter(std::string_view text) {
  size_t start = 0;
  while (start < text.size() &&
         (text[start] == '.' || text[start] == ' ' || (text[start] >= '0' && text[start] <= '9')))
    ++start;
  std::string out;
  out.reserve(text.size() - start);
  bool inRun = false;
  for (size_t i = start; i < text.size(); ++i) {
    // A space turns into a valid name character before the test, so spaces are replaced one for
    // one, never merged, and end a run of other characters.
    const char c = text[i] == ' ' ? '_' : text[i];
    if (NameChar(c)) {
      out += c;
      inRun = false;
    } else if (!inRun) {
      out += '_';
      inRun = true;
    }
  }
  return out;
}

void LabAnalytics::LogEvent(std::string_view text) {
  const std::string name = Filter(text);
  Services().analytics().LogEvent(name);
  engine::Log::Info(name);
}

void LabAnalytics::CrashlyticsEvent(std::string_view text) {
  // The crash log gets the raw text; only the echo below is filtered.
  Services().crashLog().Append(text);
  engine::Log::Info(Filter(text));
}

void LabAnalytics::InitCrashlytics() {
  kit::ServiceHub& services = Services();
  // Fetched here so the callback need not go through Services() on its thread; the messaging
  // object must outlive the check.
  kit::Messaging* messaging = &services.messaging();
  // The answer arrives on a worker thread: only subscribe and log there.
  services.dependencies().CheckAndFixDependenciesAsync([messaging](kit::DependencyStatus status) {
    if (status == kit::DependencyStatus::Available) {
      messaging->SubscribeTokenReceived(&LabAnalytics::OnTokenReceived);
      messaging->SubscribeMessageReceived(&LabAnalytics::OnMessageReceived);
    } else {
      engine::Log::Error("Could not resolve all Firebase dependencies: {}",
                         kit::DependencyStatusName(status));
    }
  });
  // Set whatever status the dependency check reports.
  services.analytics().SetLogLevel(kit::AnalyticsLogLevel::Debug);
}

void LabAnalytics::OnTokenReceived(const std::string& /*token*/) {
  engine::Log::Info("Received Registration Token: ");
}

void LabAnalytics::OnMessageReceived(const kit::MessagingMessage& message) {
  engine::Log::Info("Received a new message from: " + message.from);
}

}  // namespace game
