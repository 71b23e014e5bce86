#include "game/state/Wallet.h"

#include "engine/store/Prefs.h"
#include "game/state/PrefKeys.h"

namespace game {

int32_t AddToKey(const char* key, int32_t amount) {
  // Wraps like the 32-bit integers the store holds instead of being undefined on overflow.
  const auto sum = static_cast<int32_t>(static_cast<uint32_t>(engine::Prefs::GetInt(key, 0)) +
                                        static_cast<uint32_t>(amount));
  engine::Prefs::SetInt(key, sum);
  return sum;
}

int32_t Wallet::Gold() { return engine::Prefs::GetInt(keys::TotalGold, 0); }
int32_t Wallet::Cash() { return engine::Prefs::GetInt(keys::TotalCash, 0); }
int32_t Wallet::AddGold(int32_t amount) { return AddToKey(keys::TotalGold, amount); }
int32_t Wallet::AddCash(int32_t amount) { return AddToKey(keys::TotalCash, amount); }

}  // namespace game
