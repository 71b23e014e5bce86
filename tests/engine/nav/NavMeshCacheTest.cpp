/*
 * Checks that a navigation mesh survives being saved and loaded, that damaged files are turned
 * down, and that NavSystem uses such files as a cache. The first two tests call Save and Load on
 * NavMeshData directly; the last goes through scene loads, where a key names the cache file. Files
 * go into the harness's data folder, and the log tells a build from a read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "NavTestWorld.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavSystem.h"

using namespace engine;

namespace {

// Reads the file unchanged in binary mode. A file that cannot be opened gives an empty vector, not
// an error.
std::vector<char> Bytes(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

void Write(const std::filesystem::path& p, const std::vector<char>& b) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(b.data(), static_cast<std::streamsize>(b.size()));
}

TEST(NavMeshCache, AMeshReadBackAnswersAsTheBuiltOne) {
  Harness h;
  const auto built = NavMeshData::Build(nav_test::WallWorld());
  ASSERT_NE(built, nullptr);
  const auto file = h.dataFolder() / "navcache" / "wall.navmesh";
  ASSERT_TRUE(built->Save(file));
  const auto read = NavMeshData::Load(file);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->tileCount(), built->tileCount());
  EXPECT_EQ(read->polygonCount(), built->polygonCount());
  NavMeshPath a, b;
  ASSERT_TRUE(built->CalculatePath({-5, 0, 5}, {5, 0, 5}, kNavAllAreas, a));
  ASSERT_TRUE(read->CalculatePath({-5, 0, 5}, {5, 0, 5}, kNavAllAreas, b));
  ASSERT_EQ(a.corners.size(), b.corners.size());
  // Compares the answers, not the stored bytes: corner by corner the two paths may differ by less
  // than a tenth of a millimetre.
  for (size_t i = 0; i < a.corners.size(); ++i) EXPECT_LT(glm::distance(a.corners[i], b.corners[i]), 1e-4f);
}

// Every damaged file is refused with a log line and never reaches Detour.
TEST(NavMeshCache, ADamagedFileIsRefusedAndTheCallerRebuilds) {
  Harness h;
  const auto built = NavMeshData::Build(nav_test::WallWorld());
  const auto good = h.dataFolder() / "good.navmesh";
  ASSERT_TRUE(built->Save(good));
  const std::vector<char> bytes = Bytes(good);
  struct Case {
    const char* why;
    std::function<std::vector<char>(std::vector<char>)> damage;
  };
  // Each entry takes its own copy of the good bytes and spoils one thing, so a refusal has a
  // single cause.
  const Case cases[] = {
      {"empty", [](std::vector<char>) { return std::vector<char>{}; }},
      {"cut in the header", [](std::vector<char> b) { return std::vector<char>(b.begin(), b.begin() + 10); }},
      {"cut in a tile", [](std::vector<char> b) { return std::vector<char>(b.begin(), b.end() - 7); }},
      {"a flipped byte",
       [](std::vector<char> b) {
         // The length stays right and the start of the file is untouched, so only a check on the
         // contents can notice this.
         b[b.size() / 2] ^= 0x5a;
         return b;
       }},
      {"another magic",
       [](std::vector<char> b) {
         b[0] = 'X';
         return b;
       }},
      {"another version",
       [](std::vector<char> b) {
         b[8] = 9;
         return b;
       }},
      {"trailing bytes",
       [](std::vector<char> b) {
         // Everything before the extra byte is intact, so a reader that merely stops after the
         // last tile would accept the file.
         b.push_back(0);
         return b;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const auto file = h.dataFolder() / "bad.navmesh";
    Write(file, c.damage(bytes));
    // The same file name and log serve each case; without clearing, a line from the case before
    // would satisfy the check below.
    h.log().Clear();
    EXPECT_EQ(NavMeshData::Load(file), nullptr);
    EXPECT_TRUE(h.log().HasFragment("navigation cache"));
  }
  EXPECT_EQ(NavMeshData::Load(h.dataFolder() / "never-written.navmesh"), nullptr);
}

// A scene asking for its cached mesh builds it the first time and reads it back the next.
TEST(NavMeshCache, TheSystemBuildsOnceAndThenReadsTheCache) {
  Harness h;
  NavSystem* nav = NavSystem::Install(h.engine());
  nav->SetGeometryProvider([](NavGeometry& out) { out.Append(nav_test::WallWorld()); });
  // The key is given while the scene is being set up, before its mesh is made, and applies to the
  // next mesh only, so each load asks again.
  h.RegisterScene("Walls", [nav] { nav->CacheNextMesh("walls-1"); });
  for (int load = 0; load < 2; ++load) {
    h.log().Clear();
    ASSERT_TRUE(h.LoadScene("Walls"));
    ASSERT_NE(nav->navMesh(), nullptr);
    // The build's log line has to appear on load 0 and be missing on load 1, though both loads end
    // with a mesh.
    EXPECT_EQ(h.log().HasFragment("navigation mesh:"), load == 0) << load;
  }
  EXPECT_TRUE(std::filesystem::exists(h.dataFolder() / "navcache" / "walls-1.navmesh"));
  h.log().Clear();
  // The key becomes part of a file name, so one that climbs out of the cache folder is turned down
  // when it is given.
  nav->CacheNextMesh("../elsewhere");
  EXPECT_TRUE(h.log().HasFragment("refused key"));
}

}  // namespace
