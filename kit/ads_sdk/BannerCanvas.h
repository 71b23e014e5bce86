#pragma once
// Draws a simulated banner: a labelled box of the banner's size at its anchor, in the network-ads
// band. Sizes are density-independent points drawn 1:1 as window pixels on desktop. Object
// names: "AdBanner" (root), "AdBannerBody" (the clickable box), "AdBannerText", and for an
// expanded collapsible banner "AdCollapseButton".

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace kit::ads {

struct BannerLook {
  std::string network;
  std::string unitId;
  int width = 320;
  int height = 50;
  glm::vec2 anchor{0.5f, 1.0f};  // (0,0) bottom-left .. (1,1) top-right of the screen
};

// `onCollapse` set: the banner is drawn expanded with a collapse button.
engine::GameObject* BuildBannerCanvas(const BannerLook& look, std::function<void()> onClick,
                                      std::function<void()> onCollapse = {});

}  // namespace kit::ads
