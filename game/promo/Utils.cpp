/*
 * Builds the cache paths, loads cached pictures and forms the store address. Code that writes a
 * picture and code that reads it must use the same kind, id and position to meet at one file.
 */
#include "game/promo/Utils.h"

#include <fmt/format.h>

#include <cstdint>

#include "engine/core/DataFolder.h"
#include "engine/net/PercentEncoding.h"
#include "engine/render/Picture.h"

namespace game {
namespace {

constexpr std::size_t kMaxPlainId = 100;  // keeps every file name far below the 255-byte limit
// An unsafe id becomes at most 64 kept characters, a hyphen and eight hex digits, 73 in all.
constexpr std::size_t kKeptOfUnsafeId = 64;

bool SafeByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

// 32-bit FNV-1a, relying on unsigned wrap-around. The result is part of file names on disk, so a
// changed hash would no longer find pictures already cached.
uint32_t Fnv1a(std::string_view text) {
  uint32_t h = 2166136261u;
  for (const char c : text) {
    // The cast gives the same hash whether char is signed or not.
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

}  // namespace

std::string_view Utils::TypeName(InHouseImageType type) {
  return type == InHouseImageType::Render ? "Render" : "Icon";
}

// "a/b" and "a?b" both start as "a_b", and the hash of the full id tells them apart. An empty id
// gives just "-811c9dc5".
std::string Utils::SafeFileId(std::string_view id) {
  bool plain = !id.empty() && id.size() <= kMaxPlainId;
  for (const char c : id) plain = plain && SafeByte(c);
  if (plain) return std::string(id);
  std::string out;
  for (const char c : id.substr(0, kKeptOfUnsafeId)) out += SafeByte(c) ? c : '_';
  return out + fmt::format("-{:08x}", Fnv1a(id));
}

std::filesystem::path Utils::GetSettingsFilePath(InHouseImageType type) {
  return engine::DataFolder::Path() / (std::string(TypeName(type)) + "_MoreApps.json");
}

std::filesystem::path Utils::GetImagePath(InHouseImageType type, std::string_view id, int urlIndex) {
  return engine::DataFolder::Path() /
         fmt::format("{}Game{}Image{}.png", TypeName(type), SafeFileId(id), urlIndex);
}

std::shared_ptr<engine::Texture2D> Utils::GetPromoSprite(InHouseImageType type, std::string_view id,
                                                         int urlIndex) {
  return engine::Picture::LoadFile(GetImagePath(type, id, urlIndex)).texture;
}

// Takes the raw id, not the SafeFileId form, because the store knows only the real one.
std::string Utils::StorePageUrl(std::string_view id) {
  return "https://play.google.com/store/apps/details?id=" + engine::PercentEncode(id);
}

}  // namespace game
