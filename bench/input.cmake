game_bench(bench_input SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_input.cpp DEPS engine_core)
