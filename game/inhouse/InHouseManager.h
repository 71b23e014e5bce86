#pragma once
// One in-house ad slot (app-open splash, native box, banner, large banner, full-screen ad) and its
// catalogue: each time the slot is enabled it fetches the descriptor of promotable apps (or reads
// the cached one), caches the pictures, drops the apps already on the device and shows one app by
// weighted choice, replaced every `RefreshTime` seconds of real time (also while game speed is 0).
// Pressing the slot opens the shown app's store page. While the remote switch turns
// cross-promotion off, a show request logs and shows nothing.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/inhouse/InHouseView.h"
#include "game/promo/AppItem.h"
#include "game/promo/CrossPromoDescriptor.h"
#include "game/promo/SequenceWithData.h"

namespace engine {
class Button;
class GameObject;
class RawImage;
class Text;
}  // namespace engine

namespace game {

// Kind of slot; member order is the stored integer.
enum class InHouse { Banner, Icon, Native, InhouseAd, AppOpen };

class InHouseManager : public engine::Behaviour, public InHouseView {
 public:
  // Byte caps of the downloads: far above a real descriptor or store picture.
  static constexpr std::size_t kMaxDescriptorBytes = std::size_t{256} << 10;
  static constexpr std::size_t kMaxPictureBytes = std::size_t{4} << 20;

  bool ShowAdOnStart = false;
  float RefreshTime = 5;
  std::string DescriptorUrl;                    // empty: nothing is requested
  engine::Ref<engine::GameObject> PromoWindow;  // hidden while nothing is shown
  engine::Ref<engine::Button> PlayBtn;
  engine::Ref<engine::Button> OkBtn;
  engine::Ref<engine::RawImage> PromoImage;
  engine::Ref<engine::Text> AppName;
  engine::Ref<engine::Text> AppDescription;
  InHouse inHouse = InHouse::Banner;
  InHouseImageType ImageType = InHouseImageType::Icon;
  bool UseOldFile = false;
  bool Debugging = false;
  // Seconds one download may take, connecting included.
  double DownloadTimeout = 10;

  std::vector<AppItem> Apps;
  CrossPromoDescriptor descriptor;
  std::string parsedjson;
  engine::CoroutineHandle RefreshSequence;

  void OnEnable() override;

  void ShowAd() override;
  void HideInhouseAd() override;
  bool shown() const override;
  AppItem GetRandomAd();
  bool isAppInstalled(std::string_view bundleID);
  void Print(std::string_view str) const;

  // The app on screen (Id empty while none was shown since the view was enabled).
  const AppItem& shownApp() const { return shown_; }
  // True once the catalogue of this enabling is complete (downloaded, cached or given up).
  bool catalogueReady() const { return ready_; }

 private:
  engine::Coroutine LoadCatalogue();
  engine::Coroutine Download();
  engine::Coroutine ProcessDownloaded();
  void LoadFromCache();
  engine::Coroutine DownloadPictures(AppItem item, SequenceWithData<bool>::Produce produce);
  engine::Coroutine Refresh();
  void OpenStorePage(const std::string& id);

  AppItem shown_;
  bool ready_ = false;
};

}  // namespace game
