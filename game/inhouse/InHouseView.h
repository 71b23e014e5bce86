#pragma once
// What the ad layer asks of an in-house slot: show it or hide it. The ads facade and the network
// adapters only ever hold this, so cross-promotion can fill the slots without them knowing how.

namespace game {

class InHouseView {
 public:
  virtual ~InHouseView() = default;
  virtual void ShowAd() = 0;
  virtual void HideInhouseAd() = 0;
  // Whether the slot's window is up (tests and the test panel read it).
  virtual bool shown() const = 0;
};

}  // namespace game
