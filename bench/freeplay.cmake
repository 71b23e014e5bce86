# bench_freeplay: one frame of the whole free-play scene (city, street life, HUD, controller) with
# the player driving the start car up and down the main street; and a five-star police chase.
if(TARGET game_fixture)
  game_bench(bench_freeplay SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_freeplay.cpp
    DEPS game_fixture game_player game_police kit_character engine_harness engine_core engine_ui)
endif()
