/*
 * Holds the two gate flags in one shared instance, claimed in Awake by the first.
 */
#include "game/ads/NativeAdsManager.h"

#include "engine/core/Singleton.h"

namespace game {

using Slot = engine::InstanceSlot<NativeAdsManager>;

NativeAdsManager* NativeAdsManager::Instance() { return Slot::Get(); }

void NativeAdsManager::Awake() { Slot::ClaimFirst(this); }

}  // namespace game
