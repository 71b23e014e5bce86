/*
 * Checks how the game fits its graphics to the device. The first test feeds invented hardware
 * figures to the quality manager and reads back the level it applied and the texts it filled in;
 * the second starts the game on a given phone and reads the lowered screen size. Both create
 * components on an inactive object, set their fields and only then activate it, since that is when
 * the components act.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/menus/MobileQualityManager.h"
#include "game/menus/ResolutionScaler.h"
#include "tests/support/GameFixture.h"

namespace {

// One device and the outcome expected for it; the label also tells apart two ways of ending at
// level 0.
struct TierCase {
  int cpuMHz, ramMB, gpuMB;
  int level;
  const char* label;
};

// One weak resource makes a device low; the upper tiers' thresholds are inclusive.
TEST(DeviceTier, ChosenFromProcessorMemoryAndGraphicsMemory) {
  // Neighbouring rows pin the limits: 7500 MB with 2200 MHz is high, and 7499 MB drops to medium.
  // The label ending in None marks a device that lands at level 0 without fitting a tier, such as
  // 1900 MHz with ample memory, which lies between the low 1799 and the medium 2000.
  const TierCase cases[] = {
      {2400, 8192, 1536, 0, "lowQualityLevel"},       {2100, 4096, 5120, 1, "mediumQualityLevel"},
      {2200, 7500, 6000, 2, "highQualityLevel"},      {1900, 8000, 8000, 0, "lowQualityLevel  None"},
      {2200, 7499, 6000, 1, "mediumQualityLevel"},    {1799, 9000, 9000, 0, "lowQualityLevel"},
      {2000, 3800, 4000, 1, "mediumQualityLevel"},    {3000, 2499, 9000, 0, "lowQualityLevel"},
      {2500, 3700, 9000, 0, "lowQualityLevel  None"},
  };
  testing_support::GameFixtureOptions options;
  options.startScene = "-";
  testing_support::GameFixture game(options);
  for (const TierCase& c : cases) {
    // Override takes memory first, then processor, then graphics, which is not the order of the
    // fields in TierCase.
    engine::SystemInfo::Override({c.ramMB, c.cpuMHz, c.gpuMB});
    // Starts from a level other than the expected one, so a manager that applied nothing would be
    // caught.
    engine::QualitySettings::SetQualityLevel(c.level == 2 ? 0 : 2);
    // Created with its texts set, as a template builds it: the device is read on creation.
    engine::GameObject* shown = engine::GameObject::Create("Shown");
    // Inactive while the component is added, or it would read the device before its four text
    // fields are set.
    shown->SetActive(false);
    auto* manager = shown->AddComponent<game::MobileQualityManager>();
    for (auto* ref :
         {&manager->qualitySetted, &manager->cpuFreqText, &manager->ramSizeText, &manager->gpuMemoryText})
      *ref = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
    shown->SetActive(true);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level)
        << c.cpuMHz << " " << c.ramMB << " " << c.gpuMB;
    EXPECT_EQ(manager->qualitySetted->text, c.label);
    EXPECT_EQ(manager->ramSizeText->text, "RamSize :  " + std::to_string(c.ramMB));
    EXPECT_EQ(manager->gpuMemoryText->text, "GpuMemorySize :  " + std::to_string(c.gpuMB));
    // Only the start of the text is compared; how the frequency itself is written is left open.
    EXPECT_EQ(manager->cpuFreqText->text.rfind("CpuFrequency :  ", 0), 0u);
    manager->SetQuality(1);
    EXPECT_EQ(manager->qualitySetted->text, "mediumQualityLevel Custom Setted");
    // The override is shared state and would otherwise reach whatever reads the device next.
    engine::SystemInfo::ClearOverrides();
  }
}

TEST(ResolutionScaler, LowersTheRenderResolutionOncePerRun) {
  testing_support::GameFixtureOptions options;
  options.device = testing_support::kPhone6;
  testing_support::GameFixture game(options);
  game.h().Step();
  ASSERT_NE(game::ResolutionScaler::instance(), nullptr);
  EXPECT_EQ(engine::Screen::width(), 810);
  EXPECT_EQ(engine::Screen::height(), 1800);
  // A second scaler while the first is there does nothing.
  engine::GameObject* again = engine::GameObject::Create("Again");
  again->SetActive(false);
  // Half scale would change the width if it were applied, so an unchanged 810 shows that the
  // second scaler was ignored.
  again->AddComponent<game::ResolutionScaler>()->resolutionScale = 0.5f;
  again->SetActive(true);
  game.h().Step();
  EXPECT_EQ(engine::Screen::width(), 810);
}

}  // namespace
