#pragma once
// The UI's engine system (priority 200): in the input phase it lays the canvases out and routes
// pointer and navigation input; in the draw phase it appends every canvas's quads, in stacking
// order, to the frame's 2D list, and the overlay labels on top of everything. The frame's 2D list
// is cleared as each frame starts, so a run with no presenter to consume it does not grow it.

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Canvas;
class DrawList2D;
class Engine;

class UiSystem : public EngineSystem {
 public:
  static constexpr int kPriority = 200;

  UiSystem() : events_(*this) {}

  // Adds the system to the engine once; later calls return the installed one. Canvases enabled
  // before it was installed are picked up.
  static UiSystem& Install(Engine& engine);
  static UiSystem& Install();
  static UiSystem* Current();
  // The installed system's font, or the default atlas when no system is installed.
  static const FontAtlas& CurrentFont();

  int Priority() const override { return kPriority; }
  void OnInput() override;
  void OnDraw() override;
  void OnSceneUnloading() override { events_.Reset(); }

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);
  // Canvases that stack on their own and are shown, lowest first.
  std::vector<Canvas*> StackedCanvases() const;
  // Lays every canvas out as things stand now.
  const UiSnapshot& Layout();
  // Appends the UI's quads and the overlay labels to `list`.
  void Draw(DrawList2D& list);

  EventSystem& events() { return events_; }
  // Replaces the font (tests use a missing one); null restores the default atlas.
  void SetFont(std::shared_ptr<const FontAtlas> font) { font_ = std::move(font); }
  const FontAtlas& font();

 private:
  std::vector<Canvas*> canvases_;
  UiSnapshot snapshot_;
  EventSystem events_;
  std::shared_ptr<const FontAtlas> font_;
};

}  // namespace engine
