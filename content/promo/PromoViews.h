#pragma once
// The in-house views as the scene carries them: the five main ones under one container (inactive
// until the holder switches it on) and the entry a scrolling list can hold. Each view is a root
// with its InHouseManager and a window that is hidden while nothing is shown. Object names are
// the views' own ("BannerInHouse", ...), with "PlayBtn" and "OkBtn" opening the store page and
// "HideInhouseAd" closing the full-screen ones.

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {
class InHouseManager;
}

namespace content::promo {

struct InHouseViews {
  engine::GameObject* container = nullptr;  // "InHouse", inactive
  game::InHouseManager* appOpen = nullptr;
  game::InHouseManager* native = nullptr;
  game::InHouseManager* banner = nullptr;
  game::InHouseManager* largeBanner = nullptr;
  game::InHouseManager* interstitial = nullptr;
};

// The descriptor addresses from game/links.json: "crossPromoDescriptor" for the views that show
// square icons, "crossPromoRenderDescriptor" for those that show wide pictures (the first when
// empty). Empty (nothing requested) when unset or unreadable.
struct DescriptorUrls {
  std::string icons;
  std::string renders;
};
DescriptorUrls DescriptorUrl();

// Builds the container and the five views under `parent`; the banners sit where the network
// banner does (top or bottom).
InHouseViews BuildInHouseViews(engine::Transform* parent, const DescriptorUrls& urls, bool bannersAtTop);

// An in-house entry for a scrolling list's content, at the entry's place among the content's
// children: a card of the given size (placed by the caller like the list's other items), fed from
// the cached descriptor, that joins the list only when there is something to promote
// (ScrollViewAdsController). A list panel adds one with
//   BuildListEntry(&scroll->content->transform(), DescriptorUrl().icons, 600, 130);
game::InHouseManager* BuildListEntry(engine::Transform* content, const std::string& descriptorUrl,
                                     float width, float height);

}  // namespace content::promo
