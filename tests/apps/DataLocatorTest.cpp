#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "apps/ridgeline/DataLocator.h"

namespace rl {
namespace {

namespace fs = std::filesystem;

// A tree of folders under a temporary root; paths in cases are relative to it.
struct LocateCase {
  const char* name;
  std::vector<std::string> folders;  // made before the lookup
  std::string content;               // --content, relative; empty: not given
  std::string assets;                // --assets, relative
  std::string expectContent;         // empty: the lookup fails
  std::string expectAssets;
  std::string expectError;  // part of the message when it fails
};

void PrintTo(const LocateCase& c, std::ostream* os) {
  *os << c.name;
}

class DataLookup : public ::testing::TestWithParam<LocateCase> {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("ridgeline-locate-" + std::to_string(getpid()) + "-" + GetParam().name);
    fs::remove_all(root_);
    fs::create_directories(root_ / "game/bin");
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string At(const std::string& relative) const { return relative.empty() ? "" : (root_ / relative).string(); }

  fs::path root_;
};

TEST_P(DataLookup, FindsTheFirstPlaceThatHoldsTheData) {
  const LocateCase& c = GetParam();
  for (const std::string& folder : c.folders) fs::create_directories(root_ / folder);
  DataLocator::Request request;
  request.content = At(c.content);
  request.assets = At(c.assets);
  request.executableFolder = (root_ / "game/bin").string() + "/";
  request.dataFromBinary = "../share/ridgeline";
  request.installDataDir = (root_ / "prefix/share/ridgeline").string();
  DataLocator::Found found;
  std::string error;
  const bool ok = DataLocator::Locate(request, found, error);
  if (c.expectContent.empty()) {
    ASSERT_FALSE(ok) << found.content;
    EXPECT_NE(error.find(c.expectError), std::string::npos) << error;
    return;
  }
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(fs::path(found.content), root_ / c.expectContent);
  EXPECT_EQ(fs::path(found.assets), root_ / c.expectAssets);
}

INSTANTIATE_TEST_SUITE_P(
    Places, DataLookup,
    ::testing::Values(
        LocateCase{"buildTree",
                   {"game/bin/content/scenes", "game/bin/assets", "game/share/ridgeline/content/scenes",
                    "game/share/ridgeline/assets"},
                   "",
                   "",
                   "game/bin/content",
                   "game/bin/assets",
                   ""},
        LocateCase{"movedInstall",
                   {"game/share/ridgeline/content/scenes", "game/share/ridgeline/assets",
                    "prefix/share/ridgeline/content/scenes", "prefix/share/ridgeline/assets"},
                   "",
                   "",
                   "game/share/ridgeline/content",
                   "game/share/ridgeline/assets",
                   ""},
        LocateCase{"prefixOnly",
                   {"prefix/share/ridgeline/content/scenes", "prefix/share/ridgeline/assets"},
                   "",
                   "",
                   "prefix/share/ridgeline/content",
                   "prefix/share/ridgeline/assets",
                   ""},
        LocateCase{"givenContentOwnAssets",
                   {"mine/scenes", "game/share/ridgeline/assets"},
                   "mine",
                   "",
                   "mine",
                   "game/share/ridgeline/assets",
                   ""},
        LocateCase{"givenBoth", {"mine/scenes", "art/models"}, "mine", "art", "mine", "art", ""},
        // Named by hand and empty: said at once, not played with no art and no sound.
        LocateCase{"givenEmptyAssets",
                   {"mine/scenes", "art"},
                   "mine",
                   "art",
                   "",
                   "",
                   "is not an asset folder (it has no models/"},
        // A folder without scenes is not content, so the search goes on; assets come from beside the content.
        LocateCase{"emptyContentSkipped",
                   {"game/bin/content", "game/bin/assets", "game/share/ridgeline/content/scenes",
                    "game/share/ridgeline/assets"},
                   "",
                   "",
                   "game/share/ridgeline/content",
                   "game/share/ridgeline/assets",
                   ""},
        LocateCase{"assetsElsewhere",
                   {"game/share/ridgeline/content/scenes", "prefix/share/ridgeline/assets"},
                   "",
                   "",
                   "game/share/ridgeline/content",
                   "prefix/share/ridgeline/assets",
                   ""},
        LocateCase{"nothing", {}, "", "", "", "", "--content FOLDER"},
        LocateCase{"givenContentIsNoContent",
                   {"mine/prefabs", "game/bin/content/scenes", "game/bin/assets"},
                   "mine",
                   "",
                   "",
                   "",
                   "is not a content folder (it has no scenes/ folder)"},
        LocateCase{"noAssets", {"game/bin/content/scenes"}, "", "", "", "", "--assets FOLDER"}),
    [](const auto& info) { return std::string(info.param.name); });

// One message that names every place tried, so a player can see what is missing where.
TEST(DataLookupMessage, NamesEveryPlaceTriedInOrder) {
  DataLocator::Request request;
  request.executableFolder = "/nowhere/game/bin/";
  request.dataFromBinary = "../share/ridgeline";
  request.installDataDir = "/nowhere/usr/share/ridgeline";
  DataLocator::Found found;
  std::string error;
  ASSERT_FALSE(DataLocator::Locate(request, found, error));
  const std::vector<std::string> places = {"/nowhere/game/bin/content", "/nowhere/game/share/ridgeline/content",
                                           "/nowhere/usr/share/ridgeline/content"};
  std::size_t from = 0;
  for (const std::string& place : places) {
    const std::size_t at = error.find(place, from);
    ASSERT_NE(at, std::string::npos) << place << " in: " << error;
    from = at + place.size();
  }
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace rl
