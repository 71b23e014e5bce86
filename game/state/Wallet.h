#pragma once
// The two independent currencies. Arithmetic is read, add, write: no clamping, no overflow check,
// so a balance can go negative exactly as the callers' sums say.

#include <cstdint>

namespace game {

class Wallet {
 public:
  static int32_t Gold();
  static int32_t Cash();
  // Return the new balance.
  static int32_t AddGold(int32_t amount);
  static int32_t AddCash(int32_t amount);
};

// Read-add-write on any integer key.
int32_t AddToKey(const char* key, int32_t amount);

}  // namespace game
