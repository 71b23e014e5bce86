# The vehicle models: building a car body shell and denting one car's own copy.
game_bench(bench_vehicles SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_vehicles.cpp
  DEPS content_vehicles engine_render engine_physics engine_harness engine_core)
