/*
 * Checks that file bytes arrive complete through the SDL-backed reader, and that scenes and
 * settings are loaded through whichever reader is installed in ContentFiles. The first test calls
 * the reader directly on files in a scratch directory; the second installs a reader over an
 * in-memory map and loads from paths found there. The installed reader and the settings outlive a
 * test body, so the fixture resets both afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/ContentFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/scenefile/SceneFileSource.h"
#include "sdl/SdlFileReader.h"

namespace rl {
namespace {

namespace fs = std::filesystem;

class ContentReading : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("ridgeline-reader-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The second test's reader captures that test's locals by reference, so it must be gone before
    // anything else reads content.
    ContentFiles::SetReader(nullptr);
    Settings::Clear();
    fs::remove_all(dir_);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  fs::path dir_;
};

TEST_F(ContentReading, SdlStreamsReadWholeFilesPrefixesAndRefuseMissingOnes) {
  std::string big(40000, 'x');
  big[39999] = 'z';  // beyond one read chunk
  const std::string path = Write("big.bin", big);
  std::string out;
  ASSERT_TRUE(SdlFileReader::Read(path, out, ContentFiles::kWhole));
  EXPECT_EQ(out, big);
  // out still holds the 40000 bytes of the whole read, so this also shows that a read replaces old
  // content.
  ASSERT_TRUE(SdlFileReader::Read(path, out, 24));
  EXPECT_EQ(out, big.substr(0, 24));
  const std::string empty = Write("empty.bin", "");
  EXPECT_TRUE(SdlFileReader::Read(empty, out, ContentFiles::kWhole));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(SdlFileReader::Read((dir_ / "missing.json").string(), out, ContentFiles::kWhole));
}

// On a phone the content is inside the app package; scenes and settings must come only through the reader.
TEST_F(ContentReading, ScenesAndSettingsComeThroughTheInstalledReader) {
  const std::map<std::string, std::string> packaged = {
      {"pkg/content/scenes/Tiny.json", R"({"objects": [{"name": "Root", "children": [{"name": "Leaf"}]}]})"},
      {"pkg/content/settings.json", R"({"privacyPolicyUrl": "https://example.test/p"})"}};
  int reads = 0;
  ContentFiles::SetReader([&](const std::string& path, std::string& out, std::size_t limit) {
    ++reads;
    const auto it = packaged.find(path);
    if (it == packaged.end()) return false;
    out = it->second.substr(0, limit);
    return true;
  });
  SceneFileSource source("pkg/content");
  EXPECT_TRUE(source.HasScene("Tiny"));
  EXPECT_FALSE(source.HasScene("Other"));
  std::vector<std::string> errors;
  auto roots = LoadSceneFile("pkg/content", "Tiny", errors);
  // front() runs only when the assertion fails, so never on an empty vector.
  ASSERT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->name(), "Root");
  std::string error;
  ASSERT_TRUE(Settings::Load("pkg/content/settings.json", error)) << error;
  EXPECT_EQ(Settings::GetText("privacyPolicyUrl"), "https://example.test/p");
  EXPECT_GT(reads, 0);
}

}  // namespace
}  // namespace rl
