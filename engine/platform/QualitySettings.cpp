#include "engine/platform/QualitySettings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/PlatformSystem.h"

namespace engine {
namespace {
// Ids are never reused, so a subscription outliving its platform cannot remove a newer listener.
uint64_t g_nextListenerId = 1;
}  // namespace

QualitySettings::Subscription& QualitySettings::Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    Reset();
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

void QualitySettings::Subscription::Reset() {
  if (id_ == 0) return;
  if (PlatformSystem* p = PlatformSystem::Current()) {
    auto& ls = p->state().quality.listeners;
    ls.erase(std::remove_if(ls.begin(), ls.end(), [this](const auto& l) { return l.first == id_; }),
             ls.end());
  }
  id_ = 0;
}

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> kNames = {"Low", "Medium", "High"};
  return kNames;
}

int QualitySettings::GetQualityLevel() {
  PlatformSystem* p = PlatformSystem::Current();
  return p ? p->state().quality.level : High;
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
  PlatformSystem* p = PlatformSystem::Require("QualitySettings.SetQualityLevel");
  if (!p) return;
  const int level = std::clamp(index, Low, High);
  if (level != index) Log::Warning("quality level {} does not exist; using {}", index, names()[level]);
  QualityState& q = p->state().quality;
  if (q.level == level) return;
  q.level = level;
  // A listener may subscribe or unsubscribe others while it hears the news: walk a snapshot of the
  // ids and skip any that went meanwhile.
  std::vector<uint64_t> ids;
  for (const auto& l : q.listeners) ids.push_back(l.first);
  for (uint64_t id : ids) {
    auto it =
        std::find_if(q.listeners.begin(), q.listeners.end(), [id](const auto& l) { return l.first == id; });
    if (it == q.listeners.end()) continue;
    const Listener listener = it->second;
    try {
      listener(level, applyExpensiveChanges);
    } catch (const std::exception& ex) {
      Log::Error("quality listener failed: {}", ex.what());
    }
  }
}

QualitySettings::Subscription QualitySettings::AddListener(Listener listener) {
  PlatformSystem* p = PlatformSystem::Require("QualitySettings.AddListener");
  if (!p || !listener) return {};
  const uint64_t id = g_nextListenerId++;
  p->state().quality.listeners.emplace_back(id, std::move(listener));
  return Subscription(id);
}

}  // namespace engine
