/*
 * Maps a quality level to a row of a fixed table: level 7 reads the last row, -1 the first.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>

namespace engine {

const RenderQuality& RenderQualityFor(int level) {
  static const RenderQuality kLevels[3] = {
      {0.6f, false, 1024, 0.0f, 250.0f, 0.5f},
      {0.8f, true, 1024, 50.0f, 500.0f, 0.75f},
      {1.0f, true, 2048, 80.0f, 1000.0f, 1.0f},
  };
  return kLevels[std::clamp(level, 0, 2)];
}

}  // namespace engine
