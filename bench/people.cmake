# People: building dressed pedestrians and posing a crowd of them each frame.
game_bench(bench_people SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_people.cpp
  DEPS content_people engine_harness engine_anim engine_render engine_core)
