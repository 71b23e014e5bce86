# bench_traffic: one fixed step of a city block grid kept alive by the traffic spawner (kit/traffic):
# AI cars on the road graph, pedestrians on the navigation mesh, a walking player; plain bodies or the
# game's car models and people (content/shared street life).
game_bench(bench_traffic SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_traffic.cpp
  DEPS content_shared kit_traffic kit_character engine_physics engine_nav engine_harness engine_core)
