/*
 * Checks the static Prefs calls against a scratch folder, once with an explicit open and once with
 * the open left to the first call. Each test writes, closes and reads again, so the last value has
 * to come from the file. Prefs is shared by the whole process, so each test ends by closing it.
 */
#include "engine/store/Prefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/core/DataFolder.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {
using engine::DataFolder;
using engine::Prefs;
using engine::PrefsState;
using store_test::TempFolder;

TEST(Prefs, TheFiveOperationsOnTheOpenedStore) {
  TempFolder folder;
  ASSERT_TRUE(Prefs::Open(folder.Path()));
  EXPECT_EQ(Prefs::GetInt("TotalGold", 0), 0);
  EXPECT_FALSE(Prefs::HasKey("TotalGold"));
  EXPECT_TRUE(Prefs::SetInt("TotalGold", Prefs::GetInt("TotalGold", 0) + 500));
  EXPECT_TRUE(Prefs::SetString("LastRewarded", "0"));
  EXPECT_EQ(Prefs::GetInt("TotalGold"), 500);
  EXPECT_EQ(Prefs::GetString("LastRewarded", "x"), "0");
  EXPECT_TRUE(Prefs::HasKey("TotalGold"));
  EXPECT_TRUE(Prefs::Store().LastWriteOk());
  EXPECT_EQ(Prefs::Store().DatabasePath(), folder.Db());
  Prefs::Close();

  ASSERT_TRUE(Prefs::Open(folder.Path()));
  EXPECT_EQ(Prefs::GetInt("TotalGold"), 500);
  Prefs::Close();
}

// Restores an environment variable when it ends.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // Copied before setenv runs, because the text getenv points to may not survive the change.
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  // Empty when the variable was unset before, which the destructor tells apart from one set to an
  // empty text.
  std::optional<std::string> old_;
};

TEST(Prefs, WithNoStoreOpenTheFirstCallOpensOneInTheDataFolder) {
  TempFolder folder;
  ScopedEnv xdg("XDG_DATA_HOME", folder.Path().string());
  DataFolder::Set({});  // the default: $XDG_DATA_HOME/<game>
  const auto db = DataFolder::Path() / "prefs.db";
  // Drops any store still open, so the set below has to do the opening itself.
  Prefs::Close();

  EXPECT_TRUE(Prefs::SetInt("TotalCash", 1000));
  EXPECT_TRUE(std::filesystem::exists(db));
  EXPECT_EQ(Prefs::Store().DatabasePath(), db);
  EXPECT_EQ(Prefs::Store().State(), PrefsState::Ready);
  Prefs::Close();

  EXPECT_EQ(Prefs::GetInt("TotalCash", 0), 1000);  // lazily reopened
  Prefs::Close();
}

}  // namespace
