#pragma once
// Puts the world renderer into an engine. Install the platform first: the GPU renderer draws into
// the platform's window and follows its quality level.

namespace engine {

class Engine;
class RenderSystem;

enum class RenderMode {
  Gl,    // OpenGL 3.3 in the platform's window; falls back to Null (logged) without one
  Null,  // same components and visibility, nothing drawn: headless runs and tests
  // Headless play: visibility as in Null, but no views or shadow plan are built, since nothing
  // draws them (lastFrame's drawn, views and shadow casters stay 0; lastViews is empty).
  Visibility,
};

// An engine that already has a render system keeps it and gets it back.
RenderSystem& InstallRender(Engine& engine, RenderMode mode);

}  // namespace engine
