# bench_physics: physics step cost with many awake bodies and with raycast vehicles (engine/physics).
game_bench(bench_physics SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_physics.cpp DEPS engine_physics engine_harness engine_core)
