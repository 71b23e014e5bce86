#pragma once
// The run's long-lived ad object and the splash's consent object.

namespace engine {
class GameObject;
}

namespace content {

// Places the long-lived ad object "AdsManager" (the ads facade, both network adapters, the
// ad-slot gates, the ad configuration loader with the shipped id files, the game's own consent
// dialog) and the in-house holder
// "InHouseAds" with its five slots, both kept across scene loads. The start-up scene calls it;
// a second call in the same run returns the object already there. Returns the ad object.
engine::GameObject* AddAdsObject();

// Places the consent object "GDPR" (network A's consent flow) in the scene being built; the splash
// calls it. It goes with its scene.
engine::GameObject* AddConsentObject();

}  // namespace content
