#pragma once
// Picks the graphics quality tier once from the device: one weak resource makes it low, high needs
// all three resources at the high thresholds, medium all three at the medium ones.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

struct DeviceTier {
  int level = 0;
  std::string label;  // what `qualitySetted` shows
};

class MobileQualityManager : public engine::Behaviour {
 public:
  float lowCpuFrequency = 1.8f;  // GHz
  float mediumCpuFrequency = 2.0f;
  float highCpuFrequency = 2.2f;
  int lowRamSize = 2500;  // MB
  int mediumRamSize = 3800;
  int highRamSize = 7500;
  int lowGpuMemorySize = 2000;  // MB
  int mediumGpuMemorySize = 4000;
  int highGpuMemorySize = 6000;
  int lowQualityLevel = 0;
  int mediumQualityLevel = 1;
  int highQualityLevel = 2;

  engine::Ref<engine::Text> cpuFreqText;
  engine::Ref<engine::Text> gpuMemoryText;
  engine::Ref<engine::Text> ramSizeText;
  engine::Ref<engine::Text> qualitySetted;

  void Awake() override;

  // The tier for a device (cpu in GHz, ram and gpu in MB) under this component's thresholds.
  DeviceTier Choose(float cpu, int ram, int gpu) const;
  void SetQuality(int num);
};

}  // namespace game
