game_bench(bench_platform SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_platform.cpp DEPS engine_platform engine_core)
