# bench_store: durable set and mirrored get of the key-value store (engine/store).
game_bench(bench_store SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_store.cpp DEPS engine_store)
