# The generated city: layout and scene build times, and whole frames at street level; the frame
# cases need a display: xvfb-run -a -s "-screen 0 1280x720x24" bench_city
find_package(SDL2 REQUIRED CONFIG)
game_bench(bench_city SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_city.cpp
  DEPS content_city engine_render engine_platform engine_core SDL2::SDL2)
