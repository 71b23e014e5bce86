// Selection: what opening the outfit and vehicle panels costs (the dressed character with its
// whole wardrobe, the stand with every car of the catalogue), and one outfit change.

#include <benchmark/benchmark.h>

#include "content/people/DressedCharacter.h"
#include "content/selection/OutfitPanel.h"
#include "content/selection/SelectionContent.h"
#include "content/selection/VehiclePanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/harness/Harness.h"
#include "game/selection/Custmization.h"

namespace {

void BM_BuildDressedCharacter(benchmark::State& state) {
  engine::Harness h;
  for (auto _ : state) {
    engine::GameObject* c = content::people::BuildDressedCharacter();
    benchmark::DoNotOptimize(c);
    // Only the building is timed; destroying the character each round keeps the scene the same
    // size for the next one.
    state.PauseTiming();
    engine::DestroyImmediate(c);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildDressedCharacter)->Unit(benchmark::kMicrosecond);

void BM_OpenPanel(benchmark::State& state) {
  engine::Harness h;
  // Registered once, ahead of the loop, so its cost is not charged to an opening.
  content::selection::RegisterSelectionContent();
  const auto path =
      state.range(0) == 0 ? content::selection::kOutfitPanelPath : content::selection::kVehiclePanelPath;
  for (auto _ : state) {
    engine::GameObject* panel = engine::Instantiate(engine::Resources::Load(path));
    // The panel's first frame counts as part of opening it.
    h.Step();
    state.PauseTiming();
    engine::DestroyImmediate(panel);
    // An untimed frame without the panel, so work left over from its removal does not fall into
    // the next opening.
    h.Step();
    state.ResumeTiming();
  }
  state.SetLabel(std::string(path));
}
BENCHMARK(BM_OpenPanel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ChangeOutfit(benchmark::State& state) {
  engine::Harness h;
  engine::GameObject* c = content::people::BuildDressedCharacter();
  // Runs the character's first frame before timing starts.
  h.Step();
  auto* outfit = c->GetComponent<game::Custmization>();
  int i = 0;
  for (auto _ : state) {
    // Consecutive rounds never repeat an index, so each call asks for a different item than the
    // last. Round 15 picks 7, 7 and 1; the whole combination recurs after 56 rounds.
    outfit->ChangeShirts(i % 8);
    outfit->ChangePents(i % 8);
    outfit->ChangeHair(i % 7);
    ++i;
  }
}
BENCHMARK(BM_ChangeOutfit);

}  // namespace
