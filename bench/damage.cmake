# Vehicle damage: one dent over a car of ten thousand vertices.
game_bench(bench_damage SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_damage.cpp
  DEPS game_damage engine_render engine_harness engine_core)
