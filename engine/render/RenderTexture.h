#pragma once
// A picture a camera draws into (the mini map, the big map) and a RawImage or a material shows.
// It lives on the GPU only: headless runs keep its size and nothing else.

#include <string>

#include "engine/core/Texture2D.h"

namespace engine {

class RenderTexture : public Texture2D {
 public:
  // Sizes are kept within 1 .. 4096 pixels.
  RenderTexture(int width, int height, std::string name = {});
};

}  // namespace engine
