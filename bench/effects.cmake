# Effects: building one-shot effects, and frames of a street fight full of them (headless).
game_bench(bench_effects SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_effects.cpp
  DEPS content_effects engine_render engine_harness engine_core)
