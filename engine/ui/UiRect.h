#pragma once
// An axis-aligned rectangle: x, y is the lower-left corner (y grows upwards, like window pixels).

#include <glm/glm.hpp>

#include <algorithm>

namespace engine {

struct UiRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool empty() const { return width <= 0 || height <= 0; }
  // Half-open, so two touching buttons never both claim the pixel row between them.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool Overlaps(const UiRect& o) const {
    return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax();
  }
  glm::vec4 vec4() const { return {x, y, width, height}; }

  static UiRect FromMinMax(glm::vec2 lo, glm::vec2 hi) {
    const glm::vec2 a = glm::min(lo, hi);
    const glm::vec2 b = glm::max(lo, hi);
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  static UiRect Intersect(const UiRect& a, const UiRect& b) {
    const glm::vec2 lo = glm::max(a.min(), b.min());
    const glm::vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
};

inline bool operator==(const UiRect& a, const UiRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace engine
