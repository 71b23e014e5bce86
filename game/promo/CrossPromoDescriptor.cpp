/*
 * Turns JSON text into a bounded list of apps. ParseCrossPromoDescriptor finds the Android list,
 * then builds one AppItem per object through StringField, Addresses and Weight, which replace a
 * bad field by an empty or zero value instead of dropping the app. Only text that does not parse
 * or lacks the list fails the whole read.
 */
#include "game/promo/CrossPromoDescriptor.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"

namespace game {
namespace {

using nlohmann::json;

// A missing key is silent and a wrong kind is reported, but both read as empty, so the caller
// cannot tell them from an empty string.
std::string StringField(const json& item, const char* key, std::size_t index, const PromoPrint& print) {
  const auto it = item.find(key);
  if (it == item.end()) return {};
  if (!it->is_string()) {
    print(fmt::format("CrossPromo: app {} field {} is {}, read as empty", index, key, engine::JsonKind(*it)));
    return {};
  }
  return it->get<std::string>();
}

std::vector<std::string> Addresses(const json& item, std::size_t index, const PromoPrint& print) {
  std::vector<std::string> out;
  const auto it = item.find("IconUrl");
  if (it == item.end()) return out;
  if (!it->is_array()) {
    print(fmt::format("CrossPromo: app {} IconUrl is {}, read as no pictures", index, engine::JsonKind(*it)));
    return out;
  }
  for (const json& url : *it) {
    // Checked before adding, so exactly eight entries pass without a message and the ninth
    // triggers it.
    if (out.size() == CrossPromoDescriptor::kMaxPicturesPerApp) {
      print(fmt::format("CrossPromo: app {} lists more than {} pictures; the rest are left out", index,
                        CrossPromoDescriptor::kMaxPicturesPerApp));
      break;
    }
    // A hole in the list would shift every later position and so the cached file names: keep it
    // as an address that fails.
    out.push_back(url.is_string() ? url.get<std::string>() : std::string{});
  }
  return out;
}

// Negative weights pass through unchanged; PickWeighted resets them when it draws.
float Weight(const json& item, std::size_t index, const PromoPrint& print) {
  const auto probability = item.find("m_Probability");
  if (probability == item.end() || !probability->is_object()) {
    engine::Log::Info("Null");
    return 0;
  }
  const auto w = probability->find("m_ChanceWeight");
  if (w == probability->end()) return 0;
  if (!w->is_number()) {
    print(fmt::format("CrossPromo: app {} weight is {}, read as 0", index, engine::JsonKind(*w)));
    return 0;
  }
  const double value = w->get<double>();
  // A weight beyond a float would make the total infinite and every share undefined.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max() / 1024) {
    print(fmt::format("CrossPromo: app {} weight is out of range, read as 0", index));
    return 0;
  }
  return static_cast<float>(value);
}

}  // namespace

// `print` must hold a callable, since calling an empty std::function throws.
std::optional<CrossPromoDescriptor> ParseCrossPromoDescriptor(std::string_view text,
                                                              const PromoPrint& print) {
  CrossPromoDescriptor out;
  std::string error;
  const auto doc = engine::ParseJson(text, error);
  if (!doc) {
    print("CrossPromo: descriptor is " + error);
    return std::nullopt;
  }
  const std::string key =
      std::string(CrossPromoDescriptor::KEY_APPLIST) + std::string(CrossPromoDescriptor::KEY_ANDROID);
  const json* list = nullptr;
  if (doc->is_object()) {
    // Points into doc rather than copying the list, so doc must stay alive and unchanged until the
    // loop ends.
    if (auto it = doc->find(key); it != doc->end()) list = &*it;
  }
  if (!list || !list->is_array()) {
    print("CrossPromo: descriptor has no " + key + " list");
    return std::nullopt;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& item = (*list)[i];
    if (!item.is_object()) {
      print(fmt::format("CrossPromo: app {} is {}, not an app, and is skipped", i, engine::JsonKind(item)));
      continue;
    }
    // Counts the apps kept, not the elements read, so skipped elements use up no place. For the
    // same reason i can run ahead of Items: after one skipped element, a message about app 3
    // concerns Items[2].
    if (out.Items.size() == CrossPromoDescriptor::kMaxApps) {
      print(fmt::format("CrossPromo: more than {} apps; the rest are left out",
                        CrossPromoDescriptor::kMaxApps));
      break;
    }
    AppItem app;
    app.AppTitle = StringField(item, "AppTitle", i, print);
    app.AppDescription = StringField(item, "AppDescription", i, print);
    app.IconUrl = Addresses(item, i, print);
    app.Id = StringField(item, "Id", i, print);
    app.m_Probability.m_ChanceWeight = Weight(item, i, print);
    out.Items.push_back(std::move(app));
  }
  out.AppsCount = static_cast<int>(out.Items.size());
  return out;
}

}  // namespace game
