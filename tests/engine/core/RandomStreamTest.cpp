#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "engine/core/Random.h"
#include "engine/core/RandomStream.h"

using namespace engine;

namespace {

TEST(RandomStreamTest, ReproducesTheReferenceSequenceSoAChangeOfGeneratorIsSeen) {
  // The published first outputs of PCG32 seeded with (42, 54).
  RandomStream reference(42, 54);
  for (uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}) {
    EXPECT_EQ(reference.NextUInt(), expected);
  }
  // The game's global stream is the same generator on the default stream.
  RandomStream own(7);
  Random::InitState(7);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Random::NextUInt(), own.NextUInt());
  RandomStream again(7);
  again.NextUInt();
  again.Seed(7);
  EXPECT_EQ(again.NextUInt(), RandomStream(7).NextUInt()) << "Seed restarts the stream";
}

TEST(RandomStreamTest, RangesKeepTheirDocumentedEnds) {
  struct Case {
    int min, max, lowest, highest;  // the values a long run must reach exactly
  };
  const std::array<Case, 5> cases{{
      {0, 5, 0, 4},      // upper end exclusive
      {-3, -2, -3, -3},  // one value
      {4, 4, 4, 4},      // empty: min
      {9, 3, 9, 9},      // reversed: min
      {INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 1},
  }};
  RandomStream rng(1);
  for (const Case& c : cases) {
    int lo = INT_MAX, hi = INT_MIN;
    for (int i = 0; i < 2000; ++i) {
      const int v = rng.Range(c.min, c.max);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, c.lowest) << c.min << ".." << c.max;
    EXPECT_EQ(hi, c.highest) << c.min << ".." << c.max;
  }
  const int wide = rng.Range(INT_MIN, INT_MAX);
  EXPECT_LT(wide, INT_MAX);
  EXPECT_EQ(rng.Below(0), 0u);
  EXPECT_EQ(rng.Below(1), 0u);
  EXPECT_FALSE(rng.Chance(0));
  EXPECT_TRUE(rng.Chance(1));
  for (int i = 0; i < 10000; ++i) {
    const float f = rng.Range(2.0f, 3.0f);
    ASSERT_TRUE(f >= 2.0f && f <= 3.0f) << f;
    ASSERT_LT(rng.Fraction(), 1.0f);
    ASSERT_LT(rng.FractionDouble(), 1.0);
  }
}

TEST(RandomStreamTest, DrawsAreUnbiased) {
  RandomStream rng(2024);
  // A small range: every face of a die within 4 % of its share.
  std::array<int, 6> faces{};
  constexpr int kRolls = 60000;
  for (int i = 0; i < kRolls; ++i) ++faces[rng.Below(6)];
  for (int count : faces) EXPECT_NEAR(count, kRolls / 6, kRolls / 6 * 0.04);

  // A bound of 3 * 2^30: reducing 32 bits by modulo would put half the draws in the lowest
  // third; an unbiased draw puts a third there.
  constexpr uint32_t kBound = 3u << 30;
  int lowThird = 0;
  constexpr int kDraws = 30000;
  for (int i = 0; i < kDraws; ++i) lowThird += rng.Below(kBound) < (1u << 30) ? 1 : 0;
  EXPECT_NEAR(static_cast<double>(lowThird) / kDraws, 1.0 / 3.0, 0.02);

  int heads = 0, hits = 0;
  for (int i = 0; i < kDraws; ++i) {
    heads += rng.Bool() ? 1 : 0;
    hits += rng.Chance(0.25) ? 1 : 0;
  }
  EXPECT_NEAR(static_cast<double>(heads) / kDraws, 0.5, 0.02);
  EXPECT_NEAR(static_cast<double>(hits) / kDraws, 0.25, 0.02);
}

}  // namespace
