#include "game/phone/CheatCodeData.h"

#include <utility>

namespace game {

namespace {
std::weak_ptr<CheatCodeData>& Last() {
  static std::weak_ptr<CheatCodeData> last;
  return last;
}
}  // namespace

std::shared_ptr<CheatCodeData> CheatCodeData::Instance() { return Last().lock(); }
void CheatCodeData::SetInstance(std::shared_ptr<CheatCodeData> data) { Last() = std::move(data); }

}  // namespace game
