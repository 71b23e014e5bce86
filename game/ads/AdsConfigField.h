#pragma once
// A named field of an ad configuration record, so text files can set fields by name while the
// records stay plain structs the compiler checks.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

struct AdsConfigField {
  std::string_view name;
  std::variant<std::string*, int32_t*> target;
};
using AdsConfigFields = std::vector<AdsConfigField>;

}  // namespace game
