# bench_nav: nav mesh build of a city-sized scene and a crowd update (engine/nav).
game_bench(bench_nav SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_nav.cpp DEPS engine_nav engine_harness engine_core)
