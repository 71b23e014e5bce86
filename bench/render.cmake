# Frames per second of the world renderer; needs a display: xvfb-run -a -s "-screen 0 1280x720x24" bench_render
find_package(SDL2 REQUIRED CONFIG)
game_bench(bench_render SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_render.cpp
  DEPS engine_render engine_platform engine_ui engine_core SDL2::SDL2)
