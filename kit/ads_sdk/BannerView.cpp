/*
 * Runs a banner from load request to removal. LoadAd asks the network for an ad, OnLoaded sets the
 * flags and has Redraw build the canvas from them, and clicks and impressions go through the
 * network's queue before listeners hear them. Callbacks hold the view weakly, so it must be owned
 * by a shared_ptr, as Create arranges; otherwise weak_from_this gives an empty pointer and they do
 * nothing.
 */
#include "kit/ads_sdk/BannerView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Display.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "kit/ads_sdk/AdsSimulator.h"
#include "kit/ads_sdk/BannerCanvas.h"

namespace kit::ads {

const AdSize AdSize::Banner{320, 50, AdSize::Kind::Standard};
const AdSize AdSize::MediumRectangle{300, 250, AdSize::Kind::Standard};

AdSize AdSize::AnchoredAdaptive(int width) { return AdSize{width, 0, Kind::AnchoredAdaptive}; }

// Standard and custom sizes are returned as they are; adaptive ones are worked out from the screen
// at each call.
glm::ivec2 AdSize::Resolved() const {
  if (kind != Kind::AnchoredAdaptive) return {width, height};
  const int w = width == FullWidth ? engine::Display::width() : width;
  // Taller for wider slots, but never more than 15% of the screen's height.
  const int cap = std::max(50, static_cast<int>(engine::Display::height() * 0.15f));
  // The height is 15% of the width, held between 50 and the smaller of 90 and the cap. On a screen
  // 480 high the cap is 72: a width of 320 gives 48, raised to 50, and a width of 800 gives 120,
  // cut to 72. The cap is at least 50 because std::clamp needs a lower bound that is not above the
  // upper one.
  const int h = std::clamp(static_cast<int>(std::lround(w * 0.15)), 50, std::min(90, cap));
  return {w, h};
}

glm::vec2 AnchorOf(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return {0.5f, 1.0f};
    case AdPosition::Bottom: return {0.5f, 0.0f};
    case AdPosition::TopLeft: return {0.0f, 1.0f};
    case AdPosition::TopRight: return {1.0f, 1.0f};
    case AdPosition::BottomLeft: return {0.0f, 0.0f};
    case AdPosition::BottomRight: return {1.0f, 0.0f};
    case AdPosition::Center: return {0.5f, 0.5f};
  }
  return {0.5f, 1.0f};
}

std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize size, AdPosition position) {
  return std::make_shared<BannerView>(AdsSimulator::Get().networkA().shared(), std::move(unitId), size,
                                      position);
}

BannerView::BannerView(std::weak_ptr<MobileAdsSim> network, std::string unitId, AdSize size,
                       AdPosition position)
    : network_(std::move(network)), unitId_(std::move(unitId)), size_(size), position_(position) {}

BannerView::~BannerView() {
  // A view the game forgot without destroying must not stay on screen.
  if (engine::GameObject* go = canvas_.get()) {
    go->SetActive(false);
    engine::Destroy(go);
  }
}

void BannerView::LoadAd(const AdRequest& request) {
  auto net = network_.lock();
  if (destroyed_ || !net) {
    engine::Log::Warning("banner '{}' loaded after it was destroyed", unitId_);
    return;
  }
  const bool collapsible = request.extras.count("collapsible") != 0;
  // Each load takes a new number. If a second load starts before the first is answered, the first
  // answer carries 1, finds 2 here and is dropped without an event.
  const int generation = ++loadGeneration_;
  std::weak_ptr<BannerView> weak = weak_from_this();
  net->Load(AdFormat::Banner, unitId_, [weak, generation, collapsible](LoadPlan plan) {
    auto self = weak.lock();
    // A newer load or a destroy overrides this one.
    if (!self || self->destroyed_ || generation != self->loadGeneration_) return;
    // A failed load leaves the flags and the canvas alone, so a banner from an earlier load stays
    // on screen.
    if (plan.error) {
      self->OnBannerAdLoadFailed.Invoke(*plan.error);
      return;
    }
    self->OnLoaded(collapsible);
  });
}

void BannerView::OnLoaded(bool collapsible) {
  loaded_ = true;
  collapsible_ = collapsible;
  collapsed_ = false;
  impressionDue_ = true;
  // Drawn before the event, so that a listener already finds the canvas in place.
  Redraw();
  OnBannerAdLoaded.Invoke();
  // Comes after the event because a listener may call Hide in it; the impression then stays due
  // until Show.
  RecordImpressionIfShown();
}

void BannerView::Redraw() {
  // The canvas is rebuilt rather than changed. The old one is switched off first, so the two are
  // not seen together while it waits to be destroyed.
  if (engine::GameObject* old = canvas_.get()) {
    old->SetActive(false);
    engine::Destroy(old);
  }
  canvas_.reset();
  auto net = network_.lock();
  if (!loaded_ || destroyed_ || !net) return;
  const glm::ivec2 px = size_.Resolved();
  std::weak_ptr<BannerView> weak = weak_from_this();
  std::function<void()> onCollapse;
  // Pressing the button sets collapsed_ and draws again; onCollapse then stays empty, so a box 150
  // high comes back at 50 without the button. The next successful load expands it again.
  if (collapsible_ && !collapsed_) {
    onCollapse = [weak] {
      if (auto self = weak.lock(); self && !self->destroyed_) {
        self->collapsed_ = true;
        self->Redraw();
      }
    };
  }
  engine::GameObject* go = BuildBannerCanvas(
      BannerLook{net->settings().name, unitId_, px.x, px.y, AnchorOf(position_)},
      [weak] {
        if (auto self = weak.lock()) self->OnClick();
      },
      std::move(onCollapse));
  // A banner that loads while hidden still gets its canvas, so Show only has to switch it on.
  if (hidden_) go->SetActive(false);
  canvas_ = engine::Ref<engine::GameObject>(go);
}

// An impression (and its paid event) is counted once per load, the first time it is on screen.
void BannerView::RecordImpressionIfShown() {
  auto net = network_.lock();
  if (!impressionDue_ || !visible() || !net) return;
  // Cleared before posting, so calling Show twice before the queue runs still counts one
  // impression.
  impressionDue_ = false;
  std::weak_ptr<BannerView> weak = weak_from_this();
  net->Post([weak] {
    auto self = weak.lock();
    auto n = self ? self->network_.lock() : nullptr;
    // Checked again because the game may have destroyed the view since the post. Hiding it in the
    // meantime does not cancel the impression.
    if (!self || !n || self->destroyed_) return;
    self->OnAdImpressionRecorded.Invoke();
    const NetworkSettings& s = n->settings();
    self->OnAdPaid.Invoke(AdValue{s.format(AdFormat::Banner).paidMicros, s.currencyCode});
  });
}

// The simulated banner opens nothing: the click and an open/close pair stand in for the page.
void BannerView::OnClick() {
  auto net = network_.lock();
  if (!net || destroyed_) return;
  std::weak_ptr<BannerView> weak = weak_from_this();
  net->Post([weak] {
    auto self = weak.lock();
    auto n = self ? self->network_.lock() : nullptr;
    if (!self || !n || self->destroyed_) return;
    self->OnAdClicked.Invoke();
    self->OnAdFullScreenContentOpened.Invoke();
    // Posted from inside the first task, so the close comes after the open, and a listener that
    // destroys the banner on opening hears no close.
    n->Post([weak] {
      if (auto s = weak.lock(); s && !s->destroyed_) s->OnAdFullScreenContentClosed.Invoke();
    });
  });
}

void BannerView::Show() {
  if (destroyed_) return;
  hidden_ = false;
  if (engine::GameObject* go = canvas_.get()) go->SetActive(true);
  RecordImpressionIfShown();
}

void BannerView::Hide() {
  if (destroyed_) return;
  // Kept even when there is no canvas yet, so that Redraw can honour it once a load finishes.
  hidden_ = true;
  if (engine::GameObject* go = canvas_.get()) go->SetActive(false);
}

void BannerView::Destroy() {
  if (destroyed_) return;
  // This is final, as nothing resets the flag: later calls to Show and Hide return at once, and
  // LoadAd only logs a warning.
  destroyed_ = true;
  loaded_ = false;
  ++loadGeneration_;
  if (engine::GameObject* go = canvas_.get()) {
    go->SetActive(false);
    engine::Destroy(go);
  }
  canvas_.reset();
}

// Tells what the flags say, without looking at the canvas; RecordImpressionIfShown relies on it to
// decide whether an impression counts.
bool BannerView::visible() const { return loaded_ && !hidden_ && !destroyed_; }

}  // namespace kit::ads
