#pragma once
// The pop-up package's engine system: pop-ups asked for while one is on screen wait their turn
// and show one at a time, in the order asked. Pop-ups are modal to input only: the frame, timed
// sequences and the world go on while one is open (ads raise them while game speed is 0).
//
// Installed on first use (MessageBox::Show, YesNoDialog::Show) together with the UI system.
// Main thread only.

#include <cstddef>
#include <deque>
#include <optional>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/UiSystem.h"
#include "kit/popup/PopupRequest.h"

namespace engine {
class Engine;
}

namespace kit {

class PopupView;

class PopupQueue : public engine::EngineSystem {
 public:
  // Above the ad views: a pop-up raised right after an ad closes (or instead of one) must be on
  // top of everything the game draws.
  static constexpr int kSortingOrder = engine::CanvasOrder::NetworkAds + 50;

  static PopupQueue& Install(engine::Engine& engine);
  static PopupQueue* Find();

  // Shows the pop-up now when none is open, otherwise after those already waiting.
  void Enqueue(PopupRequest request);

  bool showing() const;
  // The pop-up on screen, if any.
  const PopupRequest* current() const { return current_ ? &*current_ : nullptr; }
  // Waiting behind the one on screen.
  std::size_t waiting() const { return queue_.size(); }

  // Just after the UI dispatched this frame's clicks, so the next pop-up replaces an answered one
  // within the same frame.
  int Priority() const override { return engine::UiSystem::kPriority + 10; }
  void OnInput() override;

 private:
  void ShowNext();

  std::deque<PopupRequest> queue_;
  std::optional<PopupRequest> current_;  // its texts, for current(); the callbacks went to the view
  engine::Ref<PopupView> view_;
};

}  // namespace kit
