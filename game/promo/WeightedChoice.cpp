#include "game/promo/WeightedChoice.h"

#include "engine/core/Random.h"

namespace game {

const AppItem& PickWeighted(std::span<AppItem> apps, const PromoPrint& print) {
  float total = 0;
  for (AppItem& app : apps) {
    AdWeight& w = app.m_Probability;
    if (w.m_ChanceWeight < 0) {
      print("You can't have negative weight on an item. Reseting item's weight to 0.");
      w.m_ChanceWeight = 0;
      // No range: an empty one, so a range left from an earlier pick cannot win.
      w.m_ChanceRangeFrom = w.m_ChanceRangeTo = total;
      continue;
    }
    w.m_ChanceRangeFrom = total;
    total += w.m_ChanceWeight;
    w.m_ChanceRangeTo = total;
  }
  for (AppItem& app : apps) {
    AdWeight& w = app.m_Probability;
    // Nothing to share out: every share is 0 rather than 0/0.
    w.m_ChancePercent = total > 0 ? w.m_ChanceWeight / total * 100.0f : 0.0f;
  }
  const float r = engine::Random::Range(0.0f, total);
  for (const AppItem& app : apps) {
    const AdWeight& w = app.m_Probability;
    if (w.m_ChanceRangeFrom < r && r < w.m_ChanceRangeTo) return app;
  }
  print("Item couldn't be picked... Be sure that you have at least one Promo Game");
  return apps.front();
}

}  // namespace game
