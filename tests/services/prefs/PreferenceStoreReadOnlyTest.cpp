// A store the game may read but not write: the run goes on with the stored
// values, says once that progress is not saved, and saves once it can.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "StoreFiles.h"
#include "TempDir.h"
#include "services/prefs/PreferenceStore.h"

namespace rl {
namespace {

namespace fs = std::filesystem;

struct Unwritable {
  const char* name;
  bool fileReadOnly;
  bool folderReadOnly;
  bool storeExists;  // false: a store still to be made in a folder that cannot be written
};

class ReadOnlyStoreTest : public ::testing::TestWithParam<Unwritable> {
 protected:
  TempDir dir_;
  fs::path folder_ = dir_.Path() / "ridgeline";
  std::string path_ = (folder_ / "prefs.db").string();
};

// In the child: 0 when every step held, else the number of the step that did not.
int PlayOnAnUnwritableStore(const std::string& path, const Unwritable& c, const fs::path& folder) {
  std::string notice, error;
  auto store = PreferenceStore::Open(path, notice, error);
  if (!store) return 1;
  if (notice.find("cannot be written") == std::string::npos) return 2;
  if (notice.find("progress is not saved") == std::string::npos) return 3;
  if (store->GetInt("Cash") != (c.storeExists ? 120 : 0)) return 4;
  store->SetInt("Cash", 130);
  if (store->GetInt("Cash") != 130) return 5;
  // The player frees the folder; the next change saves every change so far.
  ::chmod(folder.c_str(), 0755);
  ::chmod(path.c_str(), 0644);
  store->SetInt("Medal", 7);
  return 0;
}

TEST_P(ReadOnlyStoreTest, RunsOnTheStoredValuesAndSavesOnceItCan) {
  const Unwritable& c = GetParam();
  fs::create_directories(folder_);
  if (c.storeExists) {
    std::string notice, error;
    auto store = PreferenceStore::Open(path_, notice, error);
    ASSERT_TRUE(store) << error;
    store->SetInt("Cash", 120);
    store->SetFloat("LongestShot", 9.5f);
  }
  const fs::path& folder = folder_;
  const std::string path = c.storeExists ? path_ : (folder_ / "later" / "prefs.db").string();
  for (const auto& entry : fs::directory_iterator(folder_)) storefiles::GiveToChild(entry.path());
  storefiles::GiveToChild(folder_);
  storefiles::GiveToChild(dir_.Path());
  if (c.fileReadOnly) {
    ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);
  }
  if (c.folderReadOnly) {
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  }

  const int step = storefiles::InUnprivilegedChild([&] { return PlayOnAnUnwritableStore(path, c, folder); });
  ASSERT_NE(step, 99) << "cannot drop root rights here";
  EXPECT_EQ(step, 0);

  std::string notice, error;
  auto store = PreferenceStore::Open(path, notice, error);
  ASSERT_TRUE(store) << error;
  EXPECT_EQ(notice, "");
  EXPECT_EQ(store->GetInt("Cash"), 130);
  EXPECT_EQ(store->GetInt("Medal"), 7);
  if (c.storeExists) {
    EXPECT_EQ(store->GetFloat("LongestShot"), 9.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReadOnlyStoreTest,
                         ::testing::Values(Unwritable{"ReadOnlyFile", true, false, true},
                                           Unwritable{"ReadOnlyFolder", false, true, true},
                                           Unwritable{"ReadOnlyFileAndFolder", true, true, true},
                                           Unwritable{"NoStoreYetInAReadOnlyFolder", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadOnlyStore, UnreadableStoreIsNotReplacedByAnEmptyOne) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    std::string notice, error;
    auto store = PreferenceStore::Open(path, notice, error);
    ASSERT_TRUE(store) << error;
    store->SetInt("Cash", 120);
  }
  storefiles::GiveToChild(dir.Path());
  storefiles::GiveToChild(path);
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  const int step = storefiles::InUnprivilegedChild([&] {
    std::string notice, error;
    auto store = PreferenceStore::Open(path, notice, error);
    if (store) return 1;
    return error.find("cannot use the preference store " + path) == 0 ? 0 : 2;
  });
  ASSERT_NE(step, 99) << "cannot drop root rights here";
  EXPECT_EQ(step, 0);
}

}  // namespace
}  // namespace rl
