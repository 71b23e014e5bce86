#include "game/inhouse/InHouseManager.h"

#include <cctype>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/net/Files.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/render/Picture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/inhouse/InHouseAdsController.h"
#include "game/promo/Utils.h"
#include "game/promo/WeightedChoice.h"
#include "kit/device_apps/InstalledApps.h"

namespace game {
namespace {

std::string Upper(std::string text) {
  // Byte by byte: multi-byte UTF-8 sequences pass unchanged.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void InHouseManager::OnEnable() {
  if (PromoWindow) PromoWindow->SetActive(false);
  Apps.clear();
  shown_ = {};
  ready_ = false;
  StartCoroutine(LoadCatalogue());
}

void InHouseManager::Print(std::string_view str) const {
  if (Debugging) engine::Log::Info(str);
}

engine::Coroutine InHouseManager::LoadCatalogue() {
  if (UseOldFile && engine::Files::Exists(Utils::GetSettingsFilePath(ImageType).string())) {
    LoadFromCache();
  } else {
    co_await StartCoroutine(Download());
  }
  ready_ = true;
}

engine::Coroutine InHouseManager::Download() {
  if (DescriptorUrl.empty()) {
    Print("CrossPromo: no descriptor address; nothing to show");
    co_return;
  }
  const engine::WebResult r = co_await engine::WebRequest::Get(
      DescriptorUrl, {.timeoutSeconds = DownloadTimeout, .maxBytes = kMaxDescriptorBytes});
  if (!r.success) {
    Print("CrossPromo: WWW error: " + r.error);
    co_return;
  }
  Print("CrossPromo: Descriptor downloaded");
  parsedjson = r.body;
  co_await StartCoroutine(ProcessDownloaded());
}

engine::Coroutine InHouseManager::ProcessDownloaded() {
  const PromoPrint print = [this](std::string_view s) { Print(s); };
  std::optional<CrossPromoDescriptor> parsed = ParseCrossPromoDescriptor(parsedjson, print);
  descriptor = parsed.value_or(CrossPromoDescriptor{});
  // Only a readable descriptor replaces the cache: a broken download must not cost the views that
  // start from the cache the catalogue they had.
  if (parsed) engine::Files::Write(Utils::GetSettingsFilePath(ImageType).string(), parsedjson);
  if (descriptor.AppsCount == 0) co_return;
  const std::vector<AppItem> items = descriptor.Items;
  for (const AppItem& item : items) {
    SequenceWithData<bool> pictures(*this,
                                    [&](auto produce) { return DownloadPictures(item, std::move(produce)); });
    co_await pictures;
    if (!pictures.result().value_or(false)) {
      Print("CrossPromo: Failded to load image");
      continue;
    }
    if (!isAppInstalled(item.Id)) Apps.push_back(item);
  }
  if (ShowAdOnStart) ShowAd();
}

engine::Coroutine InHouseManager::DownloadPictures(AppItem item, SequenceWithData<bool>::Produce produce) {
  // No address, no picture: the app cannot be shown.
  produce(false);
  for (std::size_t j = 0; j < item.IconUrl.size(); ++j) {
    const engine::WebResult r = co_await engine::WebRequest::Get(
        item.IconUrl[j], {.timeoutSeconds = DownloadTimeout, .maxBytes = kMaxPictureBytes});
    if (!r.success) {
      Print("CrossPromo: WWW error: " + r.error);
      produce(false);
      continue;
    }
    // Bytes that are no picture would show as an empty card: they count as a failed picture.
    const std::string file = Utils::GetImagePath(ImageType, item.Id, static_cast<int>(j)).string();
    if (!engine::Picture::Decode(r.body, file)) {
      Print("CrossPromo: picture does not decode: " + engine::Log::Printable(item.IconUrl[j]));
      produce(false);
      continue;
    }
    produce(engine::Files::Write(file, r.body));
  }
}

void InHouseManager::LoadFromCache() {
  const PromoPrint print = [this](std::string_view s) { Print(s); };
  const auto text = engine::Files::Read(Utils::GetSettingsFilePath(ImageType).string(), kMaxDescriptorBytes);
  descriptor = text ? ParseCrossPromoDescriptor(*text, print).value_or(CrossPromoDescriptor{})
                    : CrossPromoDescriptor{};
  if (descriptor.AppsCount <= 0) return;
  for (const AppItem& item : descriptor.Items) {
    if (!isAppInstalled(item.Id)) Apps.push_back(item);
  }
  if (ShowAdOnStart) ShowAd();
}

void InHouseManager::ShowAd() {
  const InHouseAdsController* holder = InHouseAdsController::Instance();
  if (holder && holder->CrossPromoDisabled()) {
    engine::Log::Info("pelda => No CP Ads Show");
    return;
  }
  if (Apps.empty()) return;
  const AppItem app = GetRandomAd();
  // A view already on screen only changes its app: hiding and showing it again would re-run what
  // its window does when shown (pausing, restarting the delay before its close button).
  for (const engine::Ref<engine::Button>& button : {PlayBtn, OkBtn}) {
    if (!button) continue;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self = engine::Ref<InHouseManager>(this), id = app.Id] {
      if (self) self->OpenStorePage(id);
    });
  }
  if (PromoImage) {
    PromoImage->texture =
        app.IconUrl.empty()
            ? nullptr
            : Utils::GetPromoSprite(ImageType, app.Id,
                                    engine::Random::Range(0, static_cast<int>(app.IconUrl.size())));
  }
  if (PromoWindow) PromoWindow->SetActive(true);
  if (AppName) AppName->text = Upper(app.AppTitle);
  if (AppDescription) AppDescription->text = Upper(app.AppDescription);
  shown_ = app;
  StopCoroutine(RefreshSequence);
  RefreshSequence = gameObject().activeInHierarchy() ? StartCoroutine(Refresh()) : engine::CoroutineHandle{};
}

engine::Coroutine InHouseManager::Refresh() {
  co_await engine::WaitForSecondsRealtime{RefreshTime};
  ShowAd();
}

void InHouseManager::HideInhouseAd() {
  StopCoroutine(RefreshSequence);
  RefreshSequence = {};
  if (PromoWindow) PromoWindow->SetActive(false);
}

bool InHouseManager::shown() const { return PromoWindow && PromoWindow->activeInHierarchy(); }

AppItem InHouseManager::GetRandomAd() {
  if (Apps.empty()) return {};
  return PickWeighted(Apps, [this](std::string_view s) { Print(s); });
}

bool InHouseManager::isAppInstalled(std::string_view bundleID) {
  try {
    const kit::InstalledApps& apps = kit::InstalledApps::Install(engine::Engine::Get());
    Print(" ********LaunchOtherApp " + engine::Log::Printable(bundleID));
    return apps.GetLaunchIntentForPackage(bundleID).has_value();
  } catch (const std::exception& e) {
    Print(std::string("exception") + e.what());
    return false;
  }
}

void InHouseManager::OpenStorePage(const std::string& id) {
  engine::Application::OpenURL(Utils::StorePageUrl(id));
  if (inHouse != InHouse::InhouseAd) ShowAd();
}

}  // namespace game
