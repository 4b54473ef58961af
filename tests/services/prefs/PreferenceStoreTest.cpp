/*
 * Checks a store of int and float values by key, mostly through the file behind it. The reopening
 * tests write in an inner scope, let that store be destroyed, then open the same path again, so
 * that what they read has to come from disk. The fixture gives each test its own temp folder and a
 * path inside it, and opens stores through one helper that checks the outcome. The last tests turn
 * to state shared by the whole process: the active store, and the environment variables behind the
 * default path.
 */
#include "services/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "TempDir.h"

namespace rl {
namespace {

using namespace std::string_view_literals;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  // A failed open is recorded but null is still returned, so callers assert on the result before
  // using it. The empty notice is expected both when the file is new and when it is reopened.
  std::unique_ptr<PreferenceStore> OpenStore() {
    std::string notice, error;
    auto store = PreferenceStore::Open(path_, notice, error);
    EXPECT_NE(store, nullptr) << error;
    EXPECT_EQ(notice, "");
    return store;
  }

  // Must stay declared before path_, whose initializer calls dir_.File(); members are built in
  // declaration order.
  TempDir dir_;
  std::string path_ = dir_.File("prefs.db");
};

TEST_F(PreferenceStoreTest, ValuesSurviveReopenBitExact) {
  const int ints[] = {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  // Values that a trip through decimal text or a plain comparison could lose: the sign of zero,
  // NaN, infinity and the smallest denormal.
  const float floats[] = {0.5f, -0.0f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::denorm_min()};
  {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    for (int i = 0; i < 5; ++i) {
      store->SetInt("Int" + std::to_string(i), ints[i]);
      store->SetFloat("Float" + std::to_string(i), floats[i]);
    }
    store->SetInt("Int0", 42);  // overwrite keeps only the latest
  }
  auto store = OpenStore();
  ASSERT_TRUE(store);
  // The default of -5 matches neither the first write (0) nor the second (42), so a wrong result
  // shows which way it went wrong.
  EXPECT_EQ(store->GetInt("Int0", -5), 42);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(store->GetInt("Int" + std::to_string(i), 7), ints[i]);
  for (int i = 0; i < 5; ++i) {
    const float read = store->GetFloat("Float" + std::to_string(i), 7.0f);
    // Compares bits because == would fail for NaN even when it is kept exactly, and would let 0.0f
    // pass for -0.0f.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(floats[i])) << i;
  }
}

TEST_F(PreferenceStoreTest, IntAndFloatAreKeptApartAcrossReopen) {
  {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    store->SetInt("Cash", 50);
    store->SetFloat("AIMSensitivity", 0.3f);
    // A read of the other kind gives the default and does not convert: "Cash" holds int 50, yet
    // the float read returns 1.5, not 50.0.
    EXPECT_EQ(store->GetFloat("Cash", 1.5f), 1.5f);
    EXPECT_EQ(store->GetInt("AIMSensitivity", 9), 9);
    store->SetFloat("Medal", 2.0f);
    store->SetInt("Medal", 3);  // the other kind replaces the value
  }
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("Cash"), 50);
  EXPECT_EQ(store->GetFloat("Cash", -1.0f), -1.0f);
  EXPECT_EQ(store->GetFloat("AIMSensitivity"), 0.3f);
  EXPECT_EQ(store->GetInt("AIMSensitivity", -1), -1);
  EXPECT_EQ(store->GetInt("Medal"), 3);
  // The earlier float 2.0 must not come back from disk beside the int that replaced it.
  EXPECT_EQ(store->GetFloat("Medal", 8.0f), 8.0f);
}

TEST_F(PreferenceStoreTest, MissingKeysGiveDefaultsAndHasKeyTracksWrites) {
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("Star"), 0);
  EXPECT_EQ(store->GetInt("Star", -1), -1);
  EXPECT_EQ(store->GetFloat("Star"), 0.0f);
  EXPECT_EQ(store->GetFloat("Star", 0.5f), 0.5f);
  EXPECT_FALSE(store->HasKey("Star"));
  // Stores the same value a missing key yields, so only HasKey and a non-zero default can tell the
  // two states apart.
  store->SetInt("Star", 0);
  EXPECT_TRUE(store->HasKey("Star"));
  EXPECT_FALSE(store->HasKey("star"));  // keys are case-sensitive
  EXPECT_EQ(store->GetInt("Star", -1), 0);
}

TEST_F(PreferenceStoreTest, KeysWithQuotesAndSqlRoundTrip) {
  // Quotes, SQL text, pattern characters, the empty key, non-ASCII text and an embedded NUL. The
  // sv literal keeps all 10 characters of the last key; a plain C string would end after "nul".
  const std::string keys[] = {"it's", "\"quoted\"", "x'); DROP TABLE prefs; --", "%_*?[]",
                              "",     "ключ",       std::string("nul\0inside"sv)};
  {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    int n = 0;
    // Numbers the keys 1 to 7, so that two keys treated as one would show up as a wrong value
    // below.
    for (const auto& key : keys) store->SetInt(key, ++n);
  }
  auto store = OpenStore();
  ASSERT_TRUE(store);
  int n = 0;
  for (const auto& key : keys) EXPECT_EQ(store->GetInt(key, -1), ++n) << key;
  // Would be found if the key had been cut at its NUL.
  EXPECT_FALSE(store->HasKey("nul"));
}

TEST_F(PreferenceStoreTest, CreatesParentFolders) {
  const std::string nested = dir_.File("a/b/c/prefs.db");
  std::string notice, error;
  auto store = PreferenceStore::Open(nested, notice, error);
  ASSERT_NE(store, nullptr) << error;
  store->SetInt("Cash", 1);
  EXPECT_TRUE(std::filesystem::exists(nested));
  EXPECT_EQ(store->Path(), nested);
}

TEST_F(PreferenceStoreTest, EmptyPathIsAnError) {
  std::string notice, error;
  EXPECT_EQ(PreferenceStore::Open("", notice, error), nullptr);
  EXPECT_NE(error, "");
}

TEST(PreferenceStoreActive, FallsBackToInMemoryStore) {
  // Kept as a reference so that later checks can compare addresses and not just contents.
  PreferenceStore& fallback = PreferenceStore::Active();
  fallback.SetInt("ActiveTestKey", 4);
  EXPECT_EQ(PreferenceStore::Active().GetInt("ActiveTestKey"), 4);
  EXPECT_EQ(fallback.Path(), "");
  {
    auto mine = PreferenceStore::OpenInMemory();
    PreferenceStore::SetActive(mine.get());
    EXPECT_EQ(&PreferenceStore::Active(), mine.get());
    // The key written to the fallback is absent here, so the two in-memory stores share no data.
    EXPECT_FALSE(PreferenceStore::Active().HasKey("ActiveTestKey"));
  }
  // The set store was destroyed: game code must not reach a dangling store.
  EXPECT_EQ(&PreferenceStore::Active(), &fallback);
  PreferenceStore::SetActive(nullptr);
  EXPECT_EQ(&PreferenceStore::Active(), &fallback);
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  // An empty optional unsets the variable, which differs from setting it to "". The old value is
  // copied before the change, as the pointer from getenv may not outlive a setenv. Only the name's
  // pointer is kept, so the name must outlive this object; the callers pass literals.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PreferenceStoreDefaultPath, FollowsXdgDataHomeThenHome) {
  struct Case {
    std::optional<std::string> xdg;
    std::string expected;
  };
  // Only an absolute XDG_DATA_HOME is followed. Unset, empty and relative values all lead to the
  // folder under HOME.
  const Case cases[] = {
      {"/data/home", "/data/home/ridgeline/prefs.db"},
      {std::nullopt, "/users/pat/.local/share/ridgeline/prefs.db"},
      {"", "/users/pat/.local/share/ridgeline/prefs.db"},
      {"relative/dir", "/users/pat/.local/share/ridgeline/prefs.db"},
  };
  ScopedEnv home("HOME", "/users/pat");
  for (const auto& c : cases) {
    // Restored at the end of each pass, so no case sees the value of the one before.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(PreferenceStore::DefaultPath(), c.expected) << c.xdg.value_or("(unset)");
  }
}

}  // namespace
}  // namespace rl
