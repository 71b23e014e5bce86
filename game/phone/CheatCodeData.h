#pragma once
// One callable phone number and what calling it brings (a car, a bike, a prop).

#include <memory>
#include <string>

#include "engine/core/Resources.h"

namespace game {

struct CheatCodeData {
  // The last one loaded.
  static std::shared_ptr<CheatCodeData> Instance();
  static void SetInstance(const std::shared_ptr<CheatCodeData>& data);

  std::string cheatCodeNum;
  engine::Template objToSpawn;
};

}  // namespace game
