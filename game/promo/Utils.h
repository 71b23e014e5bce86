#pragma once
// Where the cross-promotion catalogue keeps its files in the data folder, the cached pictures as
// textures, and the store page of an app. Views of one picture kind share the files.
//
//   descriptor: <Kind>_MoreApps.json            pictures: <Kind>Game<Id>Image<j>.png
//
// The id comes from a download, so a file name holds a safe form of it (SafeFileId): only
// letters, digits, '.', '_' and '-', never empty, never a path of its own.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Texture2D.h"
#include "game/promo/AppItem.h"

namespace game {

struct Utils {
  // "Icon" or "Render".
  static std::string_view TypeName(InHouseImageType type);
  // An id that is already safe and not overlong is kept as it is (so real package ids keep their
  // plain file names); any other gets its unsafe bytes replaced and a hash of the whole id
  // appended, so two different ids do not share a file by accident.
  static std::string SafeFileId(std::string_view id);

  static std::filesystem::path GetSettingsFilePath(InHouseImageType type);
  static std::filesystem::path GetImagePath(InHouseImageType type, std::string_view id, int urlIndex);
  // The cached picture as a texture; null when the file is missing or does not decode.
  static std::shared_ptr<engine::Texture2D> GetPromoSprite(InHouseImageType type, std::string_view id,
                                                           int urlIndex);

  // The store's app-details page with the id percent-encoded as the query value.
  static std::string StorePageUrl(std::string_view id);
};

}  // namespace game
