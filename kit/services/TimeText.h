#pragma once
// Timestamps as the services write them: UTC, ISO 8601, milliseconds ("2024-05-01T12:00:00.123Z").

#include <chrono>
#include <cstdint>
#include <string>

namespace kit {

std::string UtcTimestamp(std::chrono::system_clock::time_point when);
std::int64_t ToUnixMillis(std::chrono::system_clock::time_point when);
// Times beyond what the clock can hold (about the years 1678 to 2262) are clamped to its ends.
std::chrono::system_clock::time_point FromUnixMillis(std::int64_t millis);

}  // namespace kit
