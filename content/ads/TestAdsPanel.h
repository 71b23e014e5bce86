#pragma once
// The developers' ad test panel, "Ads/TestAdsPanel": buttons for the facade's operations and a
// native-box screen the panel switches on and off.

namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* kTestAdsPanel = "Ads/TestAdsPanel";

// Registers the ad layer's templates (the test panel). Called from RegisterContent.
void RegisterAdsContent();

engine::GameObject* BuildTestAdsPanel();

// Puts the test panel up for the rest of the run (it survives scene loads).
engine::GameObject* ShowTestAdsPanel();

}  // namespace content
