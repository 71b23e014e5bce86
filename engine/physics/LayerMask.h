#pragma once
// Layer masks: bit n stands for layer n (0..31), the layer of a collider's game object.

#include <cstdint>
#include <initializer_list>

namespace engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;
  // Layer 2 is left out of ray casts that do not pass a mask of their own.
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kEverything = -1;
  static constexpr int kNothing = 0;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

  static constexpr bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
  // The mask of one layer; 0 for a number outside 0..31.
  static constexpr int Bit(int layer) {
    return IsValidLayer(layer) ? static_cast<int>(uint32_t{1} << static_cast<uint32_t>(layer)) : 0;
  }
  static constexpr int Of(std::initializer_list<int> layers) {
    int mask = 0;
    for (int layer : layers) mask |= Bit(layer);
    return mask;
  }
  static constexpr bool Contains(int mask, int layer) { return (mask & Bit(layer)) != 0; }
};

}  // namespace engine
