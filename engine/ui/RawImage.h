#pragma once
// A texture shown as it is, or a part of it (downloaded promotion pictures, render targets).

#include <memory>

#include "engine/core/Texture2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture2D> texture;  // null: plain colour
  // The part of the texture shown, in 0..1 with y from the picture's bottom edge.
  UiRect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

  void Emit(const UiEntry& entry, const UiDrawContext& ctx) const override;
};

}  // namespace engine
