# Selection: building the dressed character and the two selection panels, and changing an outfit.
game_bench(bench_selection SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_selection.cpp
  DEPS content_selection content_people_outfit game_selection engine_harness engine_core)
