/*
 * Measures a screen's diagonal in inches and sorts the screen into tablet or phone, with two
 * wrappers that pass in the live screen's figures.
 */
#include "game/ads/DeviceTypeChecker.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"

namespace game {

float DeviceTypeChecker::DiagonalOf(int width, int height, float dpi) {
  if (dpi <= 0) return 0;
  const float w = static_cast<float>(width) / dpi;
  const float h = static_cast<float>(height) / dpi;
  return std::sqrt(w * w + h * h);
}

// At 400 dpi, 2400 x 1080 is 6.0 by 2.7 inches, a diagonal of about 6.58; that passes 6.5, but
// 2400 / 1080 is 2, so it is a phone.
ENUM_Device_Type DeviceTypeChecker::DeviceTypeOf(int width, int height, float dpi) {
  const int longer = std::max(width, height);
  const int shorter = std::min(width, height);
  if (shorter <= 0) return ENUM_Device_Type::Phone;
  // Tablets are large and squarish: below 2:1, so the integer quotient of the sides is 1.
  if (DiagonalOf(width, height, dpi) > 6.5f && longer / shorter == 1) return ENUM_Device_Type::Tablet;
  return ENUM_Device_Type::Phone;
}

float DeviceTypeChecker::DeviceDiagonalSizeInInches() {
  return DiagonalOf(engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi());
}

ENUM_Device_Type DeviceTypeChecker::GetDeviceType() {
  return DeviceTypeOf(engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi());
}

}  // namespace game
