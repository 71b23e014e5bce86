# bench_audio: mixing cost per voice and the start-up cost of synthesising the songs (engine/audio).
game_bench(bench_audio SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_audio.cpp DEPS engine_audio engine_core)
