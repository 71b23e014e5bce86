/*
 * Builds a full-screen canvas for one simulated ad and counts it down frame by frame. Create wires
 * the two buttons to callbacks that the caller sets on the returned component, and Update reports
 * the end of the countdown through a third. Remove cuts all three before it takes the canvas down.
 */
#include "kit/ads_sdk/AdCreative.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace kit::ads {
namespace {

engine::Text* Label(const char* name, engine::Transform* parent, std::string text, int size, float y) {
  engine::Text* t = engine::MakeText(name, parent, std::move(text), size, {0, y}, {1100, size * 1.6f});
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->color = {1, 1, 1, 1};
  // Labels let clicks through, so a click on the text still reaches the button behind it.
  t->raycastTarget = false;
  return t;
}

}  // namespace

AdCreative* AdCreative::Create(const CreativeInfo& info) {
  engine::Canvas* canvas = engine::MakeCanvas("AdCreative", engine::CanvasOrder::NetworkAds);
  engine::GameObject& root = canvas->gameObject();
  engine::DontDestroyOnLoad(&root);
  engine::Transform* rt = &root.transform();

  engine::RectTransform* bodyRect = engine::MakeFullRect("AdCreativeBody", rt);
  auto* bodyImage = bodyRect->gameObject().AddComponent<engine::Image>();
  bodyImage->color = {0.08f, 0.1f, 0.16f, 1.0f};
  auto* body = bodyRect->gameObject().AddComponent<engine::Button>();
  body->transition = engine::SelectableTransition::None;
  body->navigation = engine::Navigation::None;

  Label("AdNetworkText", rt, info.network, 44, 170);
  Label("AdFormatText", rt, std::string(FormatLabel(info.format)) + " test ad", 34, 95);
  Label("AdUnitText", rt, "Ad unit: " + info.unitId, 24, 35);
  engine::Text* countdown = Label("AdCountdownText", rt, "", 30, -50);
  Label("AdHintText", rt, "Simulated ad: a click here counts as an ad click", 18, -160);

  engine::RectTransform* closeRect =
      engine::MakeRect("AdCloseButton", rt, {1, 1}, {1, 1}, {-50, -50}, {72, 72});
  closeRect->gameObject().AddComponent<engine::Image>()->color = {0.9f, 0.9f, 0.9f, 1.0f};
  auto* close = closeRect->gameObject().AddComponent<engine::Button>();
  engine::Text* x = Label("Text", &closeRect->transform(), "X", 36, 0);
  x->color = {0.1f, 0.1f, 0.1f, 1.0f};
  // Label gives every text a box 1100 wide; this one is cut down to the size of its button.
  x->GetComponent<engine::RectTransform>()->sizeDelta = {72, 72};

  auto* self = root.AddComponent<AdCreative>();
  self->info_ = info;
  self->remaining_ = info.countdownSeconds;
  self->countdown_ = engine::Ref<engine::Text>(countdown);
  // Fills in the text now, so that the first frame does not show an empty countdown.
  self->ShowCountdown();
  engine::Ref<AdCreative> weak(self);
  // The callback is looked up at click time, so the caller can set it after Create returns; one
  // left unset is skipped.
  body->onClick.AddListener([weak] {
    if (weak && weak->onBodyClick) weak->onBodyClick();
  });
  close->onClick.AddListener([weak] {
    if (weak && weak->onClose) weak->onClose();
  });
  return self;
}

void AdCreative::Update() {
  if (done_) return;
  // Real time: the game is usually paused (time scale 0) while an ad is on screen.
  remaining_ -= engine::Time::unscaledDeltaTime();
  // A remainder within the tolerance counts as finished and is set to exactly 0, so remaining()
  // does not go negative.
  if (remaining_ <= engine::kTimeEpsilon) {
    remaining_ = 0;
    done_ = true;
  }
  ShowCountdown();
  if (done_ && onCountdownDone) onCountdownDone();
}

void AdCreative::ShowCountdown() {
  // A creative built with a countdown of 0 is done from the start: Create gets here before the
  // first Update, which then returns early.
  if (!done_ && remaining_ <= 0) done_ = true;
  if (!countdown_) return;
  const bool rewarded = IsRewardedFormat(info_.format);
  // Rounds up, so 4.2 s left reads as 5. Taking the tolerance off first keeps a value a hair above
  // 3 from reading as 4.
  const int seconds = static_cast<int>(std::ceil(remaining_ - engine::kTimeEpsilon));
  if (done_) {
    countdown_->text = rewarded ? "Reward earned" : "Ad finished";
  } else {
    countdown_->text =
        rewarded ? fmt::format("Reward in {} s", seconds) : fmt::format("Ad ends in {} s", seconds);
  }
}

void AdCreative::Remove() {
  // The object lives on until the end of the frame; with the callbacks cleared, nothing more
  // reaches the caller in that time.
  onClose = nullptr;
  onBodyClick = nullptr;
  onCountdownDone = nullptr;
  gameObject().SetActive(false);
  engine::Destroy(&gameObject());
}

}  // namespace kit::ads
