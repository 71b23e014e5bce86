// A built mesh to disk and back. The file is the mesh's own layout (settings, bounds, tile grid,
// Detour's parameters) and each tile's data as Detour made it, behind a magic, a version and a
// checksum of everything after them: Detour trusts its tile data, so a file cut short or changed
// on disk is refused here, never handed to it.

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

namespace {

// Eight characters without a terminator, so sizeof counts exactly 8 bytes in the header.
constexpr std::array<char, 8> kMagic = {'R', 'V', 'X', 'N', 'A', 'V', 'M', 'S'};
// Raise this whenever something written raw by Save changes: Load checks lengths, not meaning, so
// a field that changes its sense but keeps its size would otherwise be read wrongly.
constexpr uint32_t kVersion = 1;
constexpr int kQueryNodes = 8192;  // as the build gives its query
// 256 MiB, tested before Load allocates its buffer, so a bogus size never turns into a huge
// allocation.
constexpr uint64_t kMaxFileBytes = 256ull << 20u;

// Xors each byte in, then multiplies, wrapping at 64 bits. Starting at `from` leaves the header
// out, since the checksum cannot cover its own field. Changing either constant makes Load refuse
// files already on disk.
uint64_t Fnv1a(const std::vector<char>& bytes, size_t from) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = from; i < bytes.size(); ++i) {
    h ^= static_cast<unsigned char>(bytes[i]);
    h *= 1099511628211ull;
  }
  return h;
}

// Appends the object's raw bytes, padding included. T must be trivially copyable and hold no
// pointers, and the file only suits builds with the same type layout and byte order.
template <typename T>
void Put(std::vector<char>& out, const T& value) {
  const auto* p = reinterpret_cast<const char*>(&value);
  out.insert(out.end(), p, p + sizeof(T));
}

// Walks the buffer with at_ never beyond its end, which keeps the unsigned subtractions below from
// wrapping. It refers to the vector, so the vector must outlive it.
class Reader {
 public:
  Reader(const std::vector<char>& bytes, size_t at) : bytes_(bytes), at_(at) {}
  template <typename T>
  bool Get(T& value) {
    // Compares with what remains instead of adding to at_, where a huge size could overflow.
    if (bytes_.size() - at_ < sizeof(T)) return false;
    std::memcpy(&value, bytes_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return true;
  }
  // Hands out a pointer into the buffer without copying; it is valid only while that buffer is.
  bool Take(size_t n, const char*& data) {
    if (bytes_.size() - at_ < n) return false;
    data = bytes_.data() + at_;
    at_ += n;
    return true;
  }
  bool done() const { return at_ == bytes_.size(); }

 private:
  const std::vector<char>& bytes_;
  size_t at_;
};

// 8 + 4 + 8 = 20 bytes: the checksum sits at offset 12 and the hashed content starts at 20.
constexpr size_t kHeaderBytes = sizeof(kMagic) + sizeof(kVersion) + sizeof(uint64_t);

}  // namespace

// Assembles the whole file in memory, because the checksum near its start depends on everything
// after it. The order of the Put calls is the format: Load must read the same fields in the same
// order.
bool NavMeshData::Save(const std::filesystem::path& file) const {
  if (!mesh_) return false;
  const dtNavMesh* mesh = mesh_.get();
  std::vector<char> out(kMagic.begin(), kMagic.end());
  Put(out, kVersion);
  Put(out, uint64_t{0});  // the checksum, filled in below
  Put(out, settings_);
  Put(out, bounds_);
  Put(out, tilesX_);
  Put(out, tilesZ_);
  Put(out, maxPolysPerTile_);
  Put(out, *mesh->getParams());
  // Counted ahead because Load needs the number before the tiles. Both loops must skip the same
  // slots, or the count would disagree with what follows.
  int32_t tiles = 0;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* t = mesh->getTile(i);
    if (t && t->header && t->dataSize > 0) ++tiles;
  }
  Put(out, tiles);
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* t = mesh->getTile(i);
    if (!t || !t->header || t->dataSize <= 0) continue;
    Put(out, static_cast<int32_t>(t->dataSize));
    out.insert(out.end(), t->data, t->data + t->dataSize);
  }
  // Must come after the last append: later bytes would escape the sum, and growth may move the
  // buffer.
  const uint64_t sum = Fnv1a(out, kHeaderBytes);
  std::memcpy(out.data() + sizeof(kMagic) + sizeof(kVersion), &sum, sizeof(sum));

  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Written beside and renamed over, so a reader never meets half a file.
  std::filesystem::path partial = file;
  partial += ".partial";
  {
    // The braces end the stream's life, which flushes and closes it before the rename.
    std::ofstream f(partial, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!f) {
      Log::Warning("navigation cache: could not write {}", partial.string());
      return false;
    }
  }
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    Log::Warning("navigation cache: could not put {} in place: {}", file.string(), ec.message());
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

// Returns null on any failure, and the mesh is handed over only once every tile and the query are
// in place.
std::unique_ptr<NavMeshData> NavMeshData::Load(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return nullptr;  // not cached yet
  // The lower limit also makes the fixed-offset header reads below, and the Reader's starting
  // position, valid.
  if (size > kMaxFileBytes || size < kHeaderBytes) {
    Log::Warning("navigation cache: {} has an impossible size; rebuilding", file.string());
    return nullptr;
  }
  std::vector<char> bytes(size);
  {
    std::ifstream f(file, std::ios::binary);
    f.read(bytes.data(), static_cast<std::streamsize>(size));
    if (!f) {
      Log::Warning("navigation cache: could not read {}; rebuilding", file.string());
      return nullptr;
    }
  }
  uint32_t version = 0;
  uint64_t sum = 0;
  // Copied out with memcpy because the fields follow each other without alignment; the 8-byte sum
  // lies at offset 12.
  std::memcpy(&version, bytes.data() + sizeof(kMagic), sizeof(version));
  std::memcpy(&sum, bytes.data() + sizeof(kMagic) + sizeof(version), sizeof(sum));
  if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin()) || version != kVersion ||
      sum != Fnv1a(bytes, kHeaderBytes)) {
    Log::Warning("navigation cache: {} is not a mesh of this version or was damaged; rebuilding",
                 file.string());
    return nullptr;
  }
  Reader in(bytes, kHeaderBytes);
  auto data = std::make_unique<NavMeshData>(PassKey{});
  dtNavMeshParams params{};
  int32_t tiles = 0;
  // Short-circuiting keeps the reads in file order and stops at the first that fails. A tile count
  // above maxTiles could not fit the mesh these parameters describe.
  if (!in.Get(data->settings_) || !in.Get(data->bounds_) || !in.Get(data->tilesX_) ||
      !in.Get(data->tilesZ_) || !in.Get(data->maxPolysPerTile_) || !in.Get(params) || !in.Get(tiles) ||
      tiles < 0 || tiles > params.maxTiles) {
    Log::Warning("navigation cache: {} is cut short; rebuilding", file.string());
    return nullptr;
  }
  data->mesh_.reset(dtAllocNavMesh());
  if (!data->mesh_ || dtStatusFailed(data->mesh_->init(&params))) return nullptr;
  for (int32_t i = 0; i < tiles; ++i) {
    int32_t tileBytes = 0;
    const char* tileData = nullptr;
    if (!in.Get(tileBytes) || tileBytes <= 0 || !in.Take(static_cast<size_t>(tileBytes), tileData)) {
      Log::Warning("navigation cache: {} is cut short; rebuilding", file.string());
      return nullptr;
    }
    // DT_TILE_FREE_DATA makes the mesh release tiles with dtFree, so the memory must come from
    // dtAlloc. A pointer into `bytes` would dangle once this function returns.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(tileBytes), DT_ALLOC_PERM));
    if (!copy) return nullptr;
    std::memcpy(copy, tileData, static_cast<size_t>(tileBytes));
    // Detour takes ownership only on success, so a refused copy is freed here.
    if (dtStatusFailed(data->mesh_->addTile(copy, tileBytes, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(copy);
      Log::Warning("navigation cache: {} holds a tile Detour refuses; rebuilding", file.string());
      return nullptr;
    }
  }
  // Leftover bytes mean the tile count and the content disagree.
  if (!in.done()) {
    Log::Warning("navigation cache: {} has trailing bytes; rebuilding", file.string());
    return nullptr;
  }
  data->query_.reset(dtAllocNavMeshQuery());
  if (!data->query_ || dtStatusFailed(data->query_->init(data->mesh_.get(), kQueryNodes))) return nullptr;
  return data;
}

}  // namespace engine
