game_bench(bench_core SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_core.cpp DEPS engine_harness engine_core)
