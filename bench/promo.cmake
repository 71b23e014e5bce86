# bench_promo: the cross-promotion catalogue's per-download and per-refresh costs (reading a full
# descriptor, one weighted pick, fitting a picture to its frame) and building the five in-house
# views at start-up (game/promo, content/promo).
game_bench(bench_promo SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_promo.cpp
  DEPS game_promo game_inhouse content_promo engine_harness engine_ui)
