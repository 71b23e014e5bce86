#pragma once
// One seeded stream of random numbers: PCG32 (64-bit state, 32-bit output, O'Neill's XSH-RR), and
// every draw made from its raw bits by hand, never by a std:: distribution, so a seed gives the
// same numbers on every standard library and platform. Cheap to copy and to keep one per owner
// (a network's fill decisions, a grass field, a particle system, a synthesised clip).

#include <cstdint>

namespace engine {

class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 0, uint64_t stream = kDefaultStream) { Seed(seed, stream); }

  // Restarts the stream: the same (seed, stream) pair always gives the same numbers.
  void Seed(uint64_t seed, uint64_t stream = kDefaultStream);

  uint32_t NextUInt() {
    const uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
  }

  // Uniform in [0, bound); 0 when bound is 0. Rejection keeps small ranges free of modulo bias.
  uint32_t Below(uint32_t bound);
  // Uniform in [min, max): the upper end is exclusive; min when the range is empty.
  int Range(int min, int max);
  // Uniform in [min, max]: both ends can be drawn.
  float Range(float min, float max) { return min + (max - min) * Value(); }
  // [0, 1], both ends included (24 random bits over 2^24 - 1).
  float Value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f); }
  // [0, 1), the upper end excluded (24 random bits over 2^24).
  float Fraction() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }
  // [0, 1) with 53 random bits.
  double FractionDouble();
  // True with probability p (p <= 0 never, p >= 1 always).
  bool Chance(double p) { return FractionDouble() < p; }
  bool Bool() { return (NextUInt() >> 31) != 0; }

 private:
  static constexpr uint64_t kMultiplier = 6364136223846793005ULL;
  static constexpr uint64_t kDefaultStream = 0xda3e39cb94b95bdbULL;
  uint64_t state_ = 0;
  uint64_t increment_ = 1;
};

}  // namespace engine
