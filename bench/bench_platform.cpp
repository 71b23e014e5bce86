// Cost of turning a frame's 2D quads into vertices and batches (the CPU half of the 2D pass).

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Texture2D.h"
#include "engine/platform/Batch2D.h"

using namespace engine;

namespace {

// A busy menu: panels of plain rectangles, text from one atlas, a clipped scroll list.
void BM_BuildBatches(benchmark::State& state) {
  Texture2D atlas(512, 512), icon(64, 64);
  std::vector<Quad2D> quads;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    Quad2D q{{static_cast<float>(i % 1280), static_cast<float>(i % 720), 12, 16}};
    if (i % 10 < 7) q.texture = &atlas;  // glyphs
    if (i % 50 == 0) q.texture = &icon;
    if (i % 200 >= 150) q.clip = {100, 100, 400, 300};  // a scroll view's contents
    quads.push_back(q);
  }
  Batches2D out;
  for (auto _ : state) {
    BuildBatches(quads, out);
    benchmark::DoNotOptimize(out.vertices.data());
  }
  state.counters["batches"] = static_cast<double>(out.batches.size());
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BuildBatches)->Arg(500)->Arg(5000);

}  // namespace
