/*
 * Turns encoded image bytes into a Texture2D through a row of checks, each of which can end the
 * attempt. Load and LoadFile read a file with ReadCapped and pass the bytes to the string form of
 * Decode, which forwards to the span form, where the checks and the pixel copy are. A refusal
 * travels back as a null texture with a reason, and RegisterAsset reduces that to false.
 */
#include "engine/render/Picture.h"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

constexpr std::array<uint8_t, 8> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::array<uint8_t, 3> kJpeg = {0xFF, 0xD8, 0xFF};

// The length test has to come first, because std::equal reads N bytes from the input however short
// it is.
template <size_t N>
bool StartsWith(std::span<const uint8_t> bytes, const std::array<uint8_t, N>& magic) {
  return bytes.size() >= N && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// The reason is logged before it is moved into the result.
PictureResult Fail(const std::string& name, std::string why) {
  Log::Warning("picture {} not used: {}", name.empty() ? "(unnamed)" : name, why);
  return {nullptr, std::move(why)};
}

// Lets the unique_ptr in Decode free the pixels through stb on every way out, including the early
// returns.
struct StbFree {
  void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

}  // namespace

PictureResult Picture::Decode(std::span<const uint8_t> bytes, std::string name) {
  if (bytes.empty()) return Fail(name, "no bytes");
  // The shift turns bytes into MiB for the message. The cap also keeps the size within an int for
  // the cast below.
  if (bytes.size() > kMaxBytes) return Fail(name, "larger than " + std::to_string(kMaxBytes >> 20) + " MiB");
  if (!StartsWith(bytes, kPng) && !StartsWith(bytes, kJpeg)) return Fail(name, "neither PNG nor JPEG");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // The header alone first: a picture that claims to be huge is refused before any allocation.
  if (!stbi_info_from_memory(data, length, &w, &h, &channels))
    return Fail(name, std::string("unreadable header (") + stbi_failure_reason() + ")");
  // The product is widened to 64 bits before multiplying. 4096x2048 just passes, while 4096x4096
  // passes both side limits and is refused by the pixel count.
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || int64_t{w} * h > kMaxPixels)
    return Fail(name, "size " + std::to_string(w) + "x" + std::to_string(h) + " is beyond the limit");
  int dw = 0, dh = 0;
  // The last argument asks for four channels whatever the file holds, which is what the copy below
  // counts on.
  const std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load_from_memory(data, length, &dw, &dh, &channels, 4));
  if (!pixels) return Fail(name, std::string("does not decode (") + stbi_failure_reason() + ")");
  // The limits were checked on w and h and the copy is sized by them, so a different decoded size
  // must stop here.
  if (dw != w || dh != h) return Fail(name, "its size changed while decoding");
  auto texture = std::make_shared<Texture2D>(w, h, name);
  std::memcpy(texture->mutablePixels().data(), pixels.get(),
              static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  return {std::move(texture), {}};
}

PictureResult Picture::Decode(std::string_view bytes, std::string name) {
  return Decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), std::move(name));
}

namespace {

// The whole file when it exists and is within the cap.
std::optional<std::string> ReadCapped(const std::filesystem::path& file, std::string& why) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    why = "not found";
    return std::nullopt;
  }
  // Tested before the string is allocated, so an oversized file costs no memory.
  if (size > Picture::kMaxBytes) {
    why = "larger than " + std::to_string(Picture::kMaxBytes >> 20) + " MiB";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes(static_cast<size_t>(size), '\0');
  // Fails when the file did not open or has become shorter than the size measured above. An empty
  // file passes and is refused by Decode.
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
    why = "could not be read";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

PictureResult Picture::Load(std::string_view assetPath) {
  const std::string name(assetPath);
  const std::filesystem::path file = Assets::Path(assetPath);
  if (file.empty()) return Fail(name, "refused path");
  std::string why;
  const std::optional<std::string> bytes = ReadCapped(file, why);
  if (!bytes) return Fail(name, why);
  return Decode(*bytes, name);
}

PictureResult Picture::LoadFile(const std::filesystem::path& file) {
  std::string why;
  const std::optional<std::string> bytes = ReadCapped(file, why);
  // Matches the exact text set in ReadCapped, so the two must change together. Other reasons go
  // through Fail and are logged.
  if (!bytes) return {nullptr, why == "not found" ? why : Fail(file.string(), why).error};
  return Decode(*bytes, file.filename().string());
}

bool Picture::RegisterAsset(std::string_view resourcePath, std::string_view assetPath) {
  PictureResult picture = Load(assetPath);
  if (!picture) return false;
  // Decode named the texture after the asset path. Rename it here, since the next line moves the
  // pointer away.
  picture.texture->SetName(std::string(resourcePath));
  Resources::RegisterAsset<Texture2D>(resourcePath, std::move(picture.texture));
  return true;
}

}  // namespace engine
