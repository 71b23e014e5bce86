#pragma once
// What on-screen controls give a character instead of keys: a move stick and jump requests. The
// game implements it over its own button state.

#include <glm/glm.hpp>

namespace kit {

class TouchInputSource {
 public:
  virtual ~TouchInputSource() = default;
  // x right, y forward, each -1..1.
  virtual glm::vec2 moveAxis() const = 0;
  virtual bool sprint() const { return false; }
  // True once per press of the jump button: answering true clears the request.
  virtual bool ConsumeJump() = 0;
};

}  // namespace kit
