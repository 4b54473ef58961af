#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "apps/ridgeline/DataLocator.h"
#include "engine/core/ContentFiles.h"
#include "sdl/SdlFileReader.h"

namespace rl {
namespace {

namespace fs = std::filesystem;

// A tree of folders under a temporary root; paths in cases are relative to it.
struct LocateCase {
  // Ends up in both the test's name and its temporary folder, so it must be unique here and hold
  // only characters that GoogleTest accepts in a name.
  const char* name;
  // Parents are made too: "game/bin/content/scenes" also creates "game/bin/content".
  std::vector<std::string> folders;  // made before the lookup
  std::string content;               // --content, relative; empty: not given
  std::string assets;                // --assets, relative
  std::string expectContent;         // empty: the lookup fails
  std::string expectAssets;
  std::string expectError;  // part of the message when it fails
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const LocateCase& c, std::ostream* os) {
  *os << c.name;
}

class DataLookup : public ::testing::TestWithParam<LocateCase> {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side apart, and the case name keeps the
    // cases of one process apart.
    root_ = fs::temp_directory_path() / ("ridgeline-locate-" + std::to_string(getpid()) + "-" + GetParam().name);
    // A run that was killed never reached TearDown, and a later process can get the same id, so
    // leftovers go first.
    fs::remove_all(root_);
    fs::create_directories(root_ / "game/bin");
  }
  void TearDown() override { fs::remove_all(root_); }
  // An empty path stays empty. Joined to root_ it would name the root itself, and "not given"
  // would turn into a given folder.
  std::string At(const std::string& relative) const { return relative.empty() ? "" : (root_ / relative).string(); }

  fs::path root_;
};

TEST_P(DataLookup, FindsTheFirstPlaceThatHoldsTheData) {
  const LocateCase& c = GetParam();
  for (const std::string& folder : c.folders) fs::create_directories(root_ / folder);
  DataLocator::Request request;
  request.content = At(c.content);
  request.assets = At(c.assets);
  // The folder is passed with a closing slash. With dataFromBinary it leads from game/bin/ over
  // ../share/ridgeline to game/share/ridgeline, the place the cases expect.
  request.executableFolder = (root_ / "game/bin").string() + "/";
  request.dataFromBinary = "../share/ridgeline";
  request.installDataDir = (root_ / "prefix/share/ridgeline").string();
  DataLocator::Found found;
  std::string error;
  const bool ok = DataLocator::Locate(request, found, error);
  // An empty expectContent marks a case that must fail. The return keeps the path checks below
  // from running on a result that was never found.
  if (c.expectContent.empty()) {
    ASSERT_FALSE(ok) << found.content;
    EXPECT_NE(error.find(c.expectError), std::string::npos) << error;
    return;
  }
  ASSERT_TRUE(ok) << error;
  // Compared as paths, so doubled slashes make no difference. Path equality does not resolve "..",
  // though: a result of game/bin/../share/ridgeline/content would fail here.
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
  // The search for each place starts behind the previous match, so the places must appear in this
  // order, not merely somewhere in the text.
  std::size_t from = 0;
  for (const std::string& place : places) {
    const std::size_t at = error.find(place, from);
    ASSERT_NE(at, std::string::npos) << place << " in: " << error;
    from = at + place.size();
  }
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

// On a phone the system gives no binary folder: the data sits in the app package, which only
// opens files by relative name (SDL's file streams), so the lookup opens one file of each.
class PackagedLookup : public ::testing::Test {
 protected:
  void TearDown() override { ContentFiles::SetReader({}); }
  // A package holding exactly these files; the lookup sees it only through the reader.
  void Package(std::set<std::string> files) {
    files_ = std::move(files);
    opened_.clear();
    ContentFiles::SetReader([this](const std::string& path, std::string& out, std::size_t) {
      opened_.push_back(path);
      out.clear();
      return files_.count(path) > 0;
    });
  }
  std::set<std::string> files_;
  std::vector<std::string> opened_;
};

TEST_F(PackagedLookup, WithoutABinaryFolderTheDataIsFoundInThePackage) {
  struct Case {
    const char* name;
    std::set<std::string> files;
    bool found;
    const char* said;
  };
  const Case cases[] = {
      {"whole package", {"content/settings.json", "assets/ui/white.png"}, true, ""},
      {"no art", {"content/settings.json"}, false, "no generated art and sound in the app package"},
      {"empty package", {}, false, "the app package (content/settings.json)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Package(c.files);
    DataLocator::Request request;  // no binary folder, no options
    DataLocator::Found found;
    std::string error;
    ASSERT_EQ(DataLocator::Locate(request, found, error), c.found) << error;
    if (c.found) {
      // Relative names, as the package's file streams want them.
      EXPECT_EQ(found.content, "content");
      EXPECT_EQ(found.assets, "assets");
    } else {
      EXPECT_NE(error.find(c.said), std::string::npos) << error;
      EXPECT_EQ(error.find("nowhere"), std::string::npos) << error;
    }
    EXPECT_FALSE(opened_.empty()) << "the package was never opened";
  }
}

// SDL's own file streams with relative names, as a phone's package is read (here from the working folder).
TEST_F(PackagedLookup, SdlFileStreamsOpenThePackagesRelativeNames) {
  const fs::path root = fs::temp_directory_path() / ("ridgeline-package-" + std::to_string(getpid()));
  fs::create_directories(root / "content");
  fs::create_directories(root / "assets/ui");
  for (const char* file : {"content/settings.json", "assets/ui/white.png"}) {
    FILE* out = std::fopen((root / file).string().c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs("{}", out);
    std::fclose(out);
  }
  const fs::path before = fs::current_path();
  fs::current_path(root);
  SdlFileReader::Install();
  DataLocator::Request request;
  DataLocator::Found found;
  std::string error;
  const bool ok = DataLocator::Locate(request, found, error);
  fs::current_path(before);
  fs::remove_all(root);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(found.content, "content");
  EXPECT_EQ(found.assets, "assets");
}

TEST_F(PackagedLookup, ABinaryFolderKeepsTheDesktopLookup) {
  // Whatever the streams claim, a desktop with a binary folder looks at its folders.
  Package({"content/settings.json", "assets/ui/white.png"});
  DataLocator::Request request;
  request.executableFolder = "/nowhere/game/bin/";
  DataLocator::Found found;
  std::string error;
  EXPECT_FALSE(DataLocator::Locate(request, found, error));
  EXPECT_NE(error.find("/nowhere/game/bin/content"), std::string::npos) << error;
  EXPECT_EQ(error.find("app package"), std::string::npos) << error;
  EXPECT_TRUE(opened_.empty());
}

}  // namespace
}  // namespace rl
