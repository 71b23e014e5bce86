/*
 * Clamps each requested side before the base texture is built, so 0 becomes 1 and 5000 becomes
 * 4096.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kLargest = 4096;

}  // namespace

RenderTexture::RenderTexture(int width, int height, std::string name)
    : Texture2D(std::clamp(width, 1, kLargest), std::clamp(height, 1, kLargest), std::move(name), GpuOnly{}) {
}

}  // namespace engine
