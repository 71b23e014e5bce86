#pragma once
// A text drawn with the UI font atlas inside its rectangle. Its layout is kept until the string,
// the style or the rectangle changes, so unchanged texts cost only their quads each frame.

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic {
 public:
  Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

  std::string text;
  int fontSize = 14;  // canvas units
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;

  // Width of the longest line without wrapping, and height when wrapped at the current width.
  float preferredWidth() const;
  float preferredHeight() const;

  void Emit(const UiEntry& entry, const UiDrawContext& ctx) const override;

 private:
  const TextLayoutResult& Layout(const FontAtlas& font, const UiRect& rect) const;

  struct Cache {
    const FontAtlas* font = nullptr;
    std::string text;
    int fontSize = 0;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    UiRect rect;
    TextLayoutResult result;
  };
  mutable Cache cache_;
};

}  // namespace engine
