#pragma once
// What the frame benchmarks report: processor time of the whole process per frame (llvmpipe's
// raster threads included: a steadier figure than wall time while other jobs share the machine),
// frames per second, and the renderer's counts of the last frame.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include "engine/render/RenderSystem.h"

namespace bench {

inline double ProcessCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

// `cpuBefore`: ProcessCpuMs() taken just before the timed loop.
inline void ReportFrames(benchmark::State& state, double cpuBefore, const engine::RenderStats& last) {
  state.counters["cpuMsPerFrame"] = (ProcessCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["renderers"] = last.renderers;
  state.counters["visible"] = last.visible;
  state.counters["views"] = last.views;
  state.counters["drawn"] = last.drawn;
  state.counters["triangles"] = last.triangles;
  state.counters["drawCalls"] = last.drawCalls;
  state.counters["materialBinds"] = last.materialBinds;
  state.counters["meshBinds"] = last.meshBinds;
  state.counters["shadowCasters"] = last.shadowCasters;
}

}  // namespace bench
