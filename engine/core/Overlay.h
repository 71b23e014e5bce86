#pragma once
// The immediate-mode overlay: OnGUI hooks add labels each drawn frame; the renderer draws them last
// and headless tests read them back.

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct OverlayLabel {
  glm::vec4 rect;  // x, y, width, height in window pixels from the top left
  std::string text;
  glm::vec4 color{1, 1, 1, 1};
  int fontSize = 16;
};

class Overlay {
 public:
  static void Label(const glm::vec4& rect, std::string_view text, const glm::vec4& color = {1, 1, 1, 1},
                    int fontSize = 16);
  static const std::vector<OverlayLabel>& Labels();
  // True when some label of the last drawn frame contains the fragment.
  static bool Shows(std::string_view fragment);
  static void Clear();
};

}  // namespace engine
