/*
 * Reads and changes the quality level kept in the current PlatformSystem's state, so the class
 * holds no level itself. A requested level is clamped, stored and then announced through the
 * signal in that same state, which is also where listeners are added.
 */
#include "engine/platform/QualitySettings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/PlatformSystem.h"

namespace engine {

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
  // An index of 5 becomes 2 and -1 becomes 0, which also keeps names()[level] in range.
  const int level = std::clamp(index, Low, High);
  if (level != index) Log::Warning("quality level {} does not exist; using {}", index, names()[level]);
  QualityState& q = p->state().quality;
  if (q.level == level) return;
  // Stored before the signal fires, so a listener that calls GetQualityLevel reads the new level.
  q.level = level;
  q.changed.Invoke(level, applyExpensiveChanges);
}

QualitySettings::Subscription QualitySettings::AddListener(Listener listener) {
  PlatformSystem* p = PlatformSystem::Require("QualitySettings.AddListener");
  if (!p || !listener) return {};
  return p->state().quality.changed.AddScopedListener(std::move(listener));
}

}  // namespace engine
