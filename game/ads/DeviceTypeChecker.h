#pragma once
// Phone or tablet, from the screen's size in inches and its shape: banners are sized by it.

namespace game {

enum class ENUM_Device_Type { Tablet = 0, Phone = 1, other = 2 };

class DeviceTypeChecker {
 public:
  static ENUM_Device_Type GetDeviceType();
  // Same test on given figures (pixels and dots per inch).
  static ENUM_Device_Type DeviceTypeOf(int width, int height, float dpi);
  static float DeviceDiagonalSizeInInches();
  static float DiagonalOf(int width, int height, float dpi);
};

}  // namespace game
