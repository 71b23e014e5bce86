#pragma once
// What the facade, the adapters and the native controller share: analytics events by name, the
// two ad-slot gates and the in-house slots (each may be missing; a missing one is open, or a no-op).

#include <string_view>

#include "engine/core/Object.h"
#include "game/inhouse/InHouseAdsController.h"

namespace game::adlayer {

using InHouseSlot = engine::Ref<InHouseManager> InHouseAdsController::*;

// Through the game's analytics, which filters the name.
void Event(std::string_view name);
bool BannerGateOpen();
bool NativeGateOpen();
InHouseManager* Find(InHouseSlot slot);
void ShowInHouse(InHouseSlot slot);
void HideInHouse(InHouseSlot slot);

}  // namespace game::adlayer
