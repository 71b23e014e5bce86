#pragma once
// Network A's banner view: a box of a given size at a screen position that loads with the
// network's latency and fill, shows itself once loaded (unless hidden), and can be hidden, shown
// again and destroyed. A request carrying the "collapsible" extra makes a collapsible banner,
// drawn expanded until the player collapses it.

#include <glm/glm.hpp>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "kit/ads_sdk/AdTypes.h"
#include "kit/ads_sdk/MobileAdsSim.h"

namespace kit::ads {

// Position codes, as the game stores them (0 top ... 6 centre).
enum class AdPosition {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};
glm::vec2 AnchorOf(AdPosition position);

struct AdSize {
  enum class Kind { Standard, Custom, AnchoredAdaptive };
  static constexpr int FullWidth = -1;

  int width = 320;
  int height = 50;
  Kind kind = Kind::Standard;

  static const AdSize Banner;           // 320x50
  static const AdSize MediumRectangle;  // 300x250
  static AdSize Custom(int width, int height) { return AdSize{width, height, Kind::Custom}; }
  // A banner of the given width (FullWidth: the screen's, in the current orientation) whose
  // height the network picks for that width.
  static AdSize AnchoredAdaptive(int width);
  // The size as drawn now (adaptive sizes follow the screen).
  glm::ivec2 Resolved() const;
};

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  // Binds to network A of the current ads system.
  static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, AdPosition position);
  BannerView(std::weak_ptr<MobileAdsSim> network, std::string unitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  engine::Signal<> OnBannerAdLoaded{"OnBannerAdLoaded"};
  engine::Signal<AdError> OnBannerAdLoadFailed{"OnBannerAdLoadFailed"};
  engine::Signal<> OnAdFullScreenContentOpened{
      "OnAdFullScreenContentOpened"};  // the player clicked the banner
  engine::Signal<> OnAdFullScreenContentClosed{"OnAdFullScreenContentClosed"};
  engine::Signal<> OnAdImpressionRecorded{"OnAdImpressionRecorded"};
  engine::Signal<> OnAdClicked{"OnAdClicked"};
  engine::Signal<AdValue> OnAdPaid{"OnAdPaid"};

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();
  bool IsCollapsible() const { return collapsible_; }

  bool loaded() const { return loaded_; }
  bool visible() const;  // loaded, not hidden, not destroyed
  bool destroyed() const { return destroyed_; }
  bool collapsed() const { return collapsed_; }
  const std::string& adUnitId() const { return unitId_; }
  AdPosition position() const { return position_; }
  glm::ivec2 size() const { return size_.Resolved(); }
  engine::GameObject* canvas() const { return canvas_.get(); }

 private:
  void OnLoaded(bool collapsible);
  void Redraw();
  void RecordImpressionIfShown();
  void OnClick();

  std::weak_ptr<MobileAdsSim> network_;
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  engine::Ref<engine::GameObject> canvas_;
  bool loaded_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
  bool collapsible_ = false;
  bool collapsed_ = false;
  bool impressionDue_ = false;
  int loadGeneration_ = 0;
};

}  // namespace kit::ads
