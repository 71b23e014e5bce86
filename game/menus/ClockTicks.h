#pragma once
// The daily reward's clock: the local date and time as 100 ns ticks since 0001-01-01 00:00,
// unsigned 64-bit, so differences wrap instead of going negative.

#include <chrono>
#include <cstdint>
#include <functional>

namespace game {

using TickClock = std::function<uint64_t()>;

// Ticks of 1970-01-01 00:00 in that count.
inline constexpr uint64_t kUnixEpochTicks = 621355968000000000ULL;

// The local wall-clock time of `utc` as ticks (the local offset of that moment is added).
uint64_t LocalTicks(std::chrono::system_clock::time_point utc);
// The engine's wall clock, read now.
uint64_t NowTicks();

}  // namespace game
