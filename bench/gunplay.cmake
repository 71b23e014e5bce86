# bench_gunplay: a shot through the crosshair in a crowded street, and a frame of aiming and firing.
game_bench(bench_gunplay SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_gunplay.cpp
  DEPS kit_character engine_physics engine_harness engine_core)
