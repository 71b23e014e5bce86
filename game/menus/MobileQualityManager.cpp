/*
 * Reads CPU frequency, RAM and graphics memory in Awake, grades them against the component's
 * thresholds and applies the resulting quality level, echoing the readings to text fields. A later
 * SetQuality call replaces the level without grading again.
 */
#include "game/menus/MobileQualityManager.h"

#include <fmt/format.h>

#include "engine/platform/Application.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/SystemInfo.h"
#include "engine/ui/Text.h"

namespace game {
namespace {
void Put(const engine::Ref<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.get()) t->text = std::move(value);
}
}  // namespace

DeviceTier MobileQualityManager::Choose(float cpu, int ram, int gpu) const {
  if (cpu < lowCpuFrequency || ram < lowRamSize || gpu < lowGpuMemorySize)
    return {lowQualityLevel, "lowQualityLevel"};
  if (cpu >= highCpuFrequency && ram >= highRamSize && gpu >= highGpuMemorySize)
    return {highQualityLevel, "highQualityLevel"};
  if (cpu >= mediumCpuFrequency && ram >= mediumRamSize && gpu >= mediumGpuMemorySize)
    return {mediumQualityLevel, "mediumQualityLevel"};
  // Catches devices between the tiers. With the default thresholds, 1.9 GHz passes the low check
  // but misses medium's 2.0 GHz however much memory there is, so it gets the low level under a
  // distinct label.
  return {lowQualityLevel, "lowQualityLevel  None"};
}

void MobileQualityManager::Awake() {
  engine::Application::SetTargetFrameRate(60);
  // Thresholds are in GHz, so a reading of 2400 becomes 2.4.
  const float cpu = static_cast<float>(engine::SystemInfo::processorFrequency()) / 1000.0f;
  const int ram = engine::SystemInfo::systemMemorySize();
  const int gpu = engine::SystemInfo::graphicsMemorySize();
  const DeviceTier tier = Choose(cpu, ram, gpu);
  Put(qualitySetted, tier.label);
  Put(cpuFreqText, fmt::format("CpuFrequency :  {}", cpu));
  Put(gpuMemoryText, fmt::format("GpuMemorySize :  {}", gpu));
  Put(ramSizeText, fmt::format("RamSize :  {}", ram));
  engine::QualitySettings::SetQualityLevel(tier.level, true);
}

void MobileQualityManager::SetQuality(int num) {
  engine::QualitySettings::SetQualityLevel(num, true);
  static constexpr const char* kLabels[] = {
      "lowQualityLevel Custom Setted", "mediumQualityLevel Custom Setted", "highQualityLevel Custom Setted"};
  // The range check protects the three-entry array; other numbers leave the label as it was.
  if (num >= 0 && num <= 2) Put(qualitySetted, kLabels[num]);
}

}  // namespace game
