#pragma once
// One promotable app of the cross-promotion catalogue, as the descriptor lists it, and the weight
// that decides how often it is picked.

#include <string>
#include <vector>

namespace game {

struct AdWeight {
  float m_ChanceWeight = 0;  // from the descriptor; relative to the other apps of the list
  // Derived by each pick over the list the app is in.
  float m_ChancePercent = 0;
  float m_ChanceRangeFrom = 0;
  float m_ChanceRangeTo = 0;
};

struct AppItem {
  std::string AppTitle;
  std::string AppDescription;
  std::vector<std::string> IconUrl;  // picture addresses; position j names the cached file
  std::string Id;                    // store package id; outside data, never used raw in a path
  AdWeight m_Probability;
};

// The picture kind a view shows; it also names the cache files, so views of one kind share them.
enum class InHouseImageType { Icon, Render };

}  // namespace game
