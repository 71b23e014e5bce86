#include "engine/core/RandomStream.h"

namespace engine {

void RandomStream::Seed(uint64_t seed, uint64_t stream) {
  // The reference seeding: the stream picks an odd increment, the seed is mixed in by two steps.
  state_ = 0;
  increment_ = (stream << 1u) | 1u;
  NextUInt();
  state_ += seed;
  NextUInt();
}

uint32_t RandomStream::Below(uint32_t bound) {
  if (bound == 0) return 0;
  // Lemire's multiply-and-reject: the low word of x * bound falls below 2^32 mod bound for
  // exactly the draws that would over-weight some values; those are drawn again.
  uint64_t m = uint64_t{NextUInt()} * bound;
  auto low = static_cast<uint32_t>(m);
  if (low < bound) {
    const uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      m = uint64_t{NextUInt()} * bound;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<uint32_t>(m >> 32u);
}

int RandomStream::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(static_cast<int64_t>(min) + Below(span));
}

double RandomStream::FractionDouble() {
  const uint64_t high = NextUInt() >> 5u;  // 27 bits
  const uint64_t low = NextUInt() >> 6u;   // 26 bits
  return static_cast<double>((high << 26u) | low) * (1.0 / 9007199254740992.0);
}

}  // namespace engine
