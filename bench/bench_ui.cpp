// Per-frame cost of the UI: laying out and hit-testing the level list (200 buttons with labels in
// a scroll view), and building the 2D draw list of a screen full of text.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/DrawList2D.h"
#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// Ten columns of twenty rows of 100x80 level buttons in a 1100x560 viewport.
void BuildLevelList() {
  // The scroll rect sits on the 1100x560 view, with a full-size viewport inside it and a content
  // rect inside that, so the list goes through the same nesting as a real scrolling panel.
  Canvas* canvas = MakeCanvas("LevelSelection", CanvasOrder::Panels);
  RectTransform* view = MakeRect("Scroll View", &canvas->transform(), {0, -40}, {1100, 560});
  view->gameObject().AddComponent<Image>();
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  RectTransform* viewport = MakeFullRect("Viewport", &view->transform());
  // The content's anchors span the viewport's top edge and its height is 20 rows of 100, or 2000
  // units, more than three times the 560 the view shows.
  RectTransform* content = MakeRect("Content", &viewport->transform(), {0, 1}, {1, 1}, {0, 0}, {0, 20 * 100});
  content->pivot = {0.5f, 1};
  scroll->viewport = viewport;
  scroll->content = content;
  scroll->horizontal = false;
  for (int i = 0; i < 200; ++i) {
    Button* b = MakeButton("Level" + std::to_string(i + 1), &content->transform(), {0, 0}, {100, 80},
                           std::to_string(i + 1));
    RectTransform* rt = b->GetComponent<RectTransform>();
    // With both anchors on the content's top-left corner, positions count right and down from
    // there: button 0 goes to (60, -50) and button 199, in column 9 of row 19, to (1050, -1950).
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->anchoredPosition = {60.0f + 110.0f * static_cast<float>(i % 10),
                            -50.0f - 100.0f * static_cast<float>(i / 10)};
  }
}

// The layout is done again in every iteration, so the time covers layout and hit test together;
// the points take turns so that no single one decides the result.
void BM_LevelListLayoutAndHitTest(benchmark::State& state) {
  Harness h;
  UiSystem& ui = UiSystem::Install(h.engine());
  BuildLevelList();
  h.Step();
  const glm::vec2 points[] = {{640, 360}, {200, 500}, {1000, 150}, {20, 20}};
  size_t k = 0;
  for (auto _ : state) {
    const UiEntry* hit = ui.Layout().Raycast(points[k++ % 4]);
    benchmark::DoNotOptimize(hit);
  }
  // Items are buttons laid out, 200 per iteration, whichever button the point hits, if any.
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_LevelListLayoutAndHitTest)->Unit(benchmark::kMicrosecond);

void BM_LevelListDraw(benchmark::State& state) {
  Harness h;
  UiSystem& ui = UiSystem::Install(h.engine());
  BuildLevelList();
  h.Step();
  // The list outlives the loop, so the last frame's quads are still there for the counter.
  DrawList2D list;
  for (auto _ : state) {
    list.Clear();
    ui.Draw(list);
    benchmark::DoNotOptimize(list.quads().data());
  }
  state.counters["quads"] = static_cast<double>(list.quads().size());
}
BENCHMARK(BM_LevelListDraw)->Unit(benchmark::kMicrosecond);

// 50 texts of 100 visible characters each.
void BM_DrawListOf5000Glyphs(benchmark::State& state) {
  Harness h;
  UiSystem& ui = UiSystem::Install(h.engine());
  Canvas* canvas = MakeCanvas("Credits", CanvasOrder::Panels);
  const std::string line(100, 'x');
  for (int i = 0; i < 50; ++i) {
    Text* t = MakeText("Line" + std::to_string(i), &canvas->transform(), line, 12,
                       {0, 350.0f - 14.0f * static_cast<float>(i)}, {1200, 14});
    // Without wrapping, each text stays one line of 100 glyphs, whatever width the font gives
    // them.
    t->wrap = false;
  }
  h.Step();
  DrawList2D list;
  for (auto _ : state) {
    list.Clear();
    ui.Draw(list);
    benchmark::DoNotOptimize(list.quads().data());
  }
  // The rate below counts 50 * 100 glyphs per frame, so any other number of quads is reported as
  // an error and not as a misleading speed.
  if (list.quads().size() != 5000) state.SkipWithError("expected 5000 glyph quads");
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_DrawListOf5000Glyphs)->Unit(benchmark::kMicrosecond);

// The start-up cost of text: both DejaVu faces at every baked size into one texture.
void BM_BakeFontAtlas(benchmark::State& state) {
  // Each atlas dies with its iteration, so the size is copied out here for the counters; it stays
  // 0 if the load fails.
  int width = 0, height = 0;
  for (auto _ : state) {
    const auto atlas = FontAtlas::Load(FontAtlas::kRegularPath, FontAtlas::kBoldPath);
    if (!atlas->ok()) {
      state.SkipWithError("font missing");
      // SkipWithError does not leave a range-for loop by itself, and the texture must not be read
      // from a failed atlas.
      break;
    }
    width = atlas->texture()->width();
    height = atlas->texture()->height();
  }
  state.counters["atlas_w"] = width;
  state.counters["atlas_h"] = height;
}
BENCHMARK(BM_BakeFontAtlas)->Unit(benchmark::kMillisecond);

}  // namespace
