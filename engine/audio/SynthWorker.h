#pragma once
// The one thread that makes synthesised sounds, in the order they were asked for and below the
// priority of the game's other threads. Scenes ask for their sounds while they are built and play
// them much later, so the making should neither hold up that frame nor take a core from it.
// Internal to engine/audio.

#include <functional>
#include <future>
#include <vector>

namespace engine::synth_detail {

// Queues `make` and hands back its samples-to-be. Where no thread can be started, `make` runs
// when the result is first read instead.
std::future<std::vector<float>> MakeLater(std::function<std::vector<float>()> make);

}  // namespace engine::synth_detail
