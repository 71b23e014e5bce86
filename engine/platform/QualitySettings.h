#pragma once
// Graphics quality levels: Low = 0, Medium = 1, High = 2. The renderer listens for changes; the
// game's settings remember the player's choice themselves.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"

namespace engine {

class QualitySettings {
 public:
  static constexpr int Low = 0;
  static constexpr int Medium = 1;
  static constexpr int High = 2;

  using Listener = std::function<void(int level, bool applyExpensiveChanges)>;

  // Removes its listener when it goes; harmless once the platform is gone.
  using Subscription = engine::Subscription;

  // "Low", "Medium", "High", in level order.
  static const std::vector<std::string>& names();
  static int GetQualityLevel();
  // Out-of-range levels are clamped. Listeners hear of a change of level only.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  [[nodiscard]] static Subscription AddListener(Listener listener);
};

}  // namespace engine
