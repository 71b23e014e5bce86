# bench_levels: loading each mode scene with its generated levels, request to first frame.
if(TARGET game_fixture)
  game_bench(bench_levels SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_levels.cpp
    DEPS game_fixture game_modes game_state engine_harness engine_ui_testing engine_core)
endif()
