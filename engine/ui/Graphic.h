#pragma once
// Something drawn on a canvas: a colour, whether it takes pointer hits, and the quads it adds.
// A selectable's colour tint multiplies the colour at draw time, so game code that reads or sets
// `color` never sees the hover and press states.

#include <glm/glm.hpp>

#include "engine/ui/UiBehaviour.h"

namespace engine {

struct UiEntry;
struct UiDrawContext;

class Graphic : public UiBehaviour {
 public:
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget = true;

  UiRole uiRole() const override { return UiRole::Graphic; }
  // Appends this graphic's quads as laid out in `entry`.
  virtual void Emit(const UiEntry& entry, const UiDrawContext& ctx) const = 0;

  const glm::vec4& tint() const { return tint_; }
  void SetTint(const glm::vec4& tint) { tint_ = tint; }

 protected:
  glm::vec4 DrawColor(float groupAlpha) const {
    glm::vec4 c = color * tint_;
    c.a *= groupAlpha;
    return c;
  }

 private:
  glm::vec4 tint_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
