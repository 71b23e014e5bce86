#pragma once
// Base of the UI components. The layout walk asks each component for its role once per object
// instead of probing every component type in turn.

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

enum class UiRole : uint8_t { Layout, Canvas, Group, Graphic, Scroll, Selectable, Other };

class UiBehaviour : public Behaviour {
 public:
  virtual UiRole uiRole() const { return UiRole::Other; }
};

}  // namespace engine
