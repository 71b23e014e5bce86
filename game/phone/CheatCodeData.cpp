/*
 * Remembers the last registered entry through a weak pointer, so Instance returns null once its
 * last owner lets go.
 */
#include "game/phone/CheatCodeData.h"

namespace game {

namespace {
std::weak_ptr<CheatCodeData>& Last() {
  static std::weak_ptr<CheatCodeData> last;
  return last;
}
}  // namespace

std::shared_ptr<CheatCodeData> CheatCodeData::Instance() { return Last().lock(); }
void CheatCodeData::SetInstance(const std::shared_ptr<CheatCodeData>& data) { Last() = data; }

}  // namespace game
