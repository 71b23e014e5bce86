# bench_ui: layout and hit-testing of a 200-button level list, and the 2D draw list of 5 000 glyphs
# (engine/ui).
game_bench(bench_ui SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_ui.cpp DEPS engine_ui engine_harness)
