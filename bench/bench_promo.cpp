// Costs of the cross-promotion catalogue on the main thread: a descriptor at the size caps, the
// pick a view makes every refresh, cropping a store picture to its frame, and building the views.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/promo/PromoPictureFit.h"
#include "content/promo/PromoViews.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Texture2D.h"
#include "engine/harness/Harness.h"
#include "game/promo/CrossPromoDescriptor.h"
#include "game/promo/WeightedChoice.h"

namespace {

// As many apps and pictures as a descriptor may bring.
std::string FullDescriptor() {
  std::string s = R"({"AppsList-Android":[)";
  for (std::size_t i = 0; i < game::CrossPromoDescriptor::kMaxApps; ++i) {
    // The comma goes before every entry but the first, which keeps the JSON free of a trailing
    // one.
    s += i ? "," : "";
    s += R"({"AppTitle":"Game )" + std::to_string(i) +
         R"(","AppDescription":"A fine game to play","IconUrl":[)";
    for (std::size_t j = 0; j < game::CrossPromoDescriptor::kMaxPicturesPerApp; ++j)
      s += (j ? "," : "") + std::string("\"https://cdn.example.com/art/game") + std::to_string(i) + "_" +
           std::to_string(j) + ".png\"";
    // Weights run 1, 2, 3, 4, 5 and start again, so the weighted pick has unequal chances to work
    // through.
    s += R"(],"Id":"com.example.game)" + std::to_string(i) + R"(","m_Probability":{"m_ChanceWeight":)" +
         std::to_string(1 + i % 5) + "}}";
  }
  return s + "]}";
}

void BM_ParseFullDescriptor(benchmark::State& state) {
  const std::string text = FullDescriptor();
  // A printer that drops its messages keeps console output out of the timing.
  const game::PromoPrint quiet = [](std::string_view) {};
  for (auto _ : state) benchmark::DoNotOptimize(game::ParseCrossPromoDescriptor(text, quiet));
  // Turns the time per parse into a throughput, with the text's length counted once per iteration.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseFullDescriptor);

void BM_PickAmongAllApps(benchmark::State& state) {
  // Parsed once before the loop, so only the pick is timed. `apps` is the benchmark's own value
  // and outlives the temporary parse result.
  auto apps = game::ParseCrossPromoDescriptor(FullDescriptor(), [](std::string_view) {})->Items;
  const game::PromoPrint quiet = [](std::string_view) {};
  // The pick returns a reference, and taking its address avoids timing a copy of the chosen app.
  for (auto _ : state) benchmark::DoNotOptimize(&game::PickWeighted(apps, quiet));
}
BENCHMARK(BM_PickAmongAllApps);

void BM_FitStorePicture(benchmark::State& state) {
  // The picture is about 2.05 times as wide as high and the frame about 2.35, so plain scaling
  // could not fill it without distortion.
  engine::Texture2D art(1024, 500);
  art.Fill(90, 140, 220, 255);
  for (auto _ : state) benchmark::DoNotOptimize(content::promo::PromoPictureFit::Fit(art, 920, 392, 20));
}
BENCHMARK(BM_FitStorePicture)->Unit(benchmark::kMicrosecond);

void BM_BuildFiveViews(benchmark::State& state) {
  engine::Log::SetPrinting(false);
  engine::Harness h;
  for (auto _ : state) {
    engine::GameObject* root = engine::GameObject::Create("InHouseAds");
    benchmark::DoNotOptimize(content::promo::BuildInHouseViews(&root->transform(), {}, true));
    // Each iteration builds under a fresh root. Destroying it is left out of the time, and keeps
    // views from piling up in the scene.
    state.PauseTiming();
    engine::DestroyImmediate(root);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildFiveViews)->Unit(benchmark::kMillisecond);

}  // namespace
