#pragma once
// Who is on the roads of the running engine: traffic cars and the other road users they brake for.
// One per engine, added on first use, so lists never outlive the game that filled them.

#include <cstddef>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace kit {

class RoadFollower;
class RoadUser;

class RoadUsers : public engine::EngineSystem {
 public:
  // The running engine's lists (added to it when missing); null without a running engine.
  static RoadUsers* Current();
  // The same without adding one (for leaving: a game shutting down adds nothing).
  static RoadUsers* Find();

  std::vector<RoadFollower*> cars;
  std::vector<RoadUser*> others;

  template <typename T>
  static void Add(std::vector<T*>& list, T* item) {
    for (T* t : list) {
      if (t == item) return;
    }
    list.push_back(item);
  }
  template <typename T>
  static void Remove(std::vector<T*>& list, T* item) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i] == item) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }
};

}  // namespace kit
