#pragma once
// The full-screen test creative a simulated network shows: network name, format, ad unit, a
// countdown on real time (ads run while game speed is 0) and a close button, drawn in the
// network-ads band above everything else. A click on its body stands for a click on the ad.
// Object names for tests and players alike: "AdCreative" (root), "AdCreativeBody", "AdCloseButton",
// "AdNetworkText", "AdFormatText", "AdUnitText", "AdCountdownText".

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "kit/ads_sdk/AdTypes.h"

namespace engine {
class Text;
}

namespace kit::ads {

struct CreativeInfo {
  std::string network;
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  double countdownSeconds = 0;
};

class AdCreative : public engine::Behaviour {
 public:
  // Builds the creative; it survives scene loads until removed.
  static AdCreative* Create(const CreativeInfo& info);

  std::function<void()> onClose;
  std::function<void()> onBodyClick;
  std::function<void()> onCountdownDone;

  void Update() override;
  bool countdownDone() const { return done_; }
  double remaining() const { return remaining_; }
  const CreativeInfo& info() const { return info_; }
  // Hidden at once, destroyed at the end of the frame.
  void Remove();

 private:
  void ShowCountdown();

  CreativeInfo info_;
  double remaining_ = 0;
  bool done_ = false;
  engine::Ref<engine::Text> countdown_;
};

}  // namespace kit::ads
