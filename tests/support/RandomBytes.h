#pragma once
// Inputs for the "never crashes" rows of the parser tables: strings from a fixed seed, half of
// them raw bytes and half made of the characters JSON and addresses are built from, so a parser
// gets past its first byte often enough to be exercised.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

inline std::vector<std::string> RandomInputs(std::uint32_t seed, int count, std::size_t maxLength = 96) {
  static constexpr std::string_view kTokens = "[]{}\",:0123456789.eE-+ \\/tfnrul%?#@&=:htps";
  std::mt19937 rng(seed);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    std::string s(std::uniform_int_distribution<std::size_t>(0, maxLength)(rng), '\0');
    const bool raw = i % 2 == 0;
    for (char& c : s) {
      c = raw ? static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng))
              : kTokens[std::uniform_int_distribution<std::size_t>(0, kTokens.size() - 1)(rng)];
    }
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace testing_support
