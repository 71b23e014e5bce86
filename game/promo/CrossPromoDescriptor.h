#pragma once
// The downloaded list of promotable apps. The text comes from outside: whatever it holds, reading
// it gives a descriptor (possibly empty) and log lines, never a crash or an unbounded list.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "game/promo/AppItem.h"

namespace game {

struct CrossPromoDescriptor {
  static constexpr std::string_view KEY_APPLIST = "AppsList";
  static constexpr std::string_view KEY_ANDROID = "-Android";
  static constexpr std::string_view KEY_IOS = "-iOS";
  static constexpr std::string_view KEY_VERSION = "Version";
  // No real catalogue comes near these; a hostile one must not turn into thousands of downloads.
  static constexpr std::size_t kMaxApps = 64;
  static constexpr std::size_t kMaxPicturesPerApp = 8;

  int AppsCount = 0;
  int Version = 0;  // declared by the format, never filled
  std::vector<AppItem> Items;
};

// Diagnostics a view writes only when it is debugging.
using PromoPrint = std::function<void(std::string_view)>;

// Reads the Android list. Text that is not JSON, or has no list, gives nullopt (an empty catalogue
// for the caller); an element that is not an object is skipped; a field of the wrong kind reads as
// missing. An element without "m_Probability" logs "Null" (always) and weighs 0.
std::optional<CrossPromoDescriptor> ParseCrossPromoDescriptor(std::string_view text, const PromoPrint& print);

}  // namespace game
