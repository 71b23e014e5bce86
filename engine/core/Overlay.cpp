/*
 * Keeps the overlay's labels in one process-wide list, which grows with each Label call until
 * Clear empties it.
 */
#include "engine/core/Overlay.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<OverlayLabel>& Store() {
  static std::vector<OverlayLabel> labels;
  return labels;
}
}  // namespace

void Overlay::Label(const glm::vec4& rect, std::string_view text, const glm::vec4& color, int fontSize) {
  Store().push_back({rect, std::string(text), color, fontSize});
}

const std::vector<OverlayLabel>& Overlay::Labels() { return Store(); }

// An empty fragment matches any label, yet the result is still false when the list is empty.
bool Overlay::Shows(std::string_view fragment) {
  const auto& v = Store();
  return std::any_of(v.begin(), v.end(),
                     [&](const OverlayLabel& l) { return l.text.find(fragment) != std::string::npos; });
}

void Overlay::Clear() { Store().clear(); }

}  // namespace engine
