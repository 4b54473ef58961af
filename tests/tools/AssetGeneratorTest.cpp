/*
 * Checks the generated pictures, sounds and models by running the real programs and reading file
 * bytes directly. Expected names and sizes are parsed from docs/assets.md, so that document acts
 * as the specification and its table layout matters here. Repeat runs go into temporary folders
 * and are compared byte for byte with the build's own output. Other tests cover the seams of the
 * music loops and the generator's exit codes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The generator is looked up in the tools folder next to the game's binary.
fs::path Generator() {
  return fs::path(RIDGELINE_BINARY).parent_path() / "tools" / "ridgeline-assetgen";
}

// Returns the exit code, or -1 if the command did not exit normally. The arguments reach the shell
// as written, so callers must quote paths themselves.
int RunGenerator(const std::string& arguments) {
  const std::string command = "\"" + Generator().string() + "\" " + arguments + " > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty vector, which the callers' size checks or
// comparisons then report.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The casts come before the shifts because a byte promotes to a signed int, where a shift by 24
// could reach the sign bit. The caller must make sure that four bytes exist at the offset.
std::uint32_t BigEndian32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Starts from the last byte, the most significant one. The bytes 0x22 0x56 give 0x5622, which is
// 22050.
std::uint32_t Little(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + std::size_t(i)];
  return v;
}

enum class Kind { Picture, Sound, Model };

// Width and height stay 0 for sounds and models, which have no size to compare.
struct Listed {
  std::string name;  // "icons/medal"
  Kind kind = Kind::Picture;
  int width = 0;
  int height = 0;
};

// "`stories/story0` … `stories/story3`" and the level pattern both stand for several names.
std::vector<std::string> ExpandNames(const std::string& cell) {
  std::vector<std::string> names;
  const std::regex quoted("`([^`]+)`");
  for (auto it = std::sregex_iterator(cell.begin(), cell.end(), quoted); it != std::sregex_iterator(); ++it) {
    names.push_back((*it)[1]);
  }
  // Two names joined by an ellipsis are the ends of an inclusive range, so story0 to story3 gives
  // four names. If either end lacks a trailing number, the names are returned as they stand.
  if (names.size() == 2 && cell.find("…") != std::string::npos) {
    const std::regex tail("^(.*?)(\\d+)$");
    std::smatch a, b;
    if (std::regex_match(names[0], a, tail) && std::regex_match(names[1], b, tail)) {
      std::vector<std::string> range;
      // The first name sets the zero padding, so 08 to 10 gives 08, 09, 10. The min below keeps
      // the unsigned subtraction from wrapping once a number has more digits than the first.
      const std::size_t width = a[2].length();
      for (int i = std::stoi(a[2]); i <= std::stoi(b[2]); ++i) {
        std::string digits = std::to_string(i);
        range.push_back(std::string(a[1]) + std::string(width - std::min(width, digits.size()), '0') + digits);
      }
      return range;
    }
  }
  // The level pattern takes its ranges from the rest of the cell. "00–11 for story 0" gives twelve
  // names, levels/story0_level00 to levels/story0_level11.
  if (names.size() == 1 && names[0].find("{S}") != std::string::npos) {
    std::vector<std::string> levels;
    const std::regex perStory("00–(\\d+) for story (\\d)");
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), perStory); it != std::sregex_iterator(); ++it) {
      for (int level = 0; level <= std::stoi((*it)[1]); ++level) {
        char name[64];
        std::snprintf(name, sizeof name, "levels/story%s_level%02d", std::string((*it)[2]).c_str(), level);
        levels.push_back(name);
      }
    }
    return levels;
  }
  return names;
}

std::vector<Listed> ReadAssetList() {
  std::ifstream in(fs::path(RIDGELINE_SOURCE_DIR) / "docs" / "assets.md");
  std::vector<Listed> listed;
  std::string line;
  // The kind carries over from line to line until a Sounds or Models line changes it. Nothing sets
  // it back to Picture, so pictures have to come first in the document.
  Kind kind = Kind::Picture;
  const std::regex size("(\\d+)×(\\d+)");
  while (std::getline(in, line)) {
    if (line.rfind("Sounds", 0) == 0) kind = Kind::Sound;
    if (line.rfind("Models", 0) == 0) kind = Kind::Model;
    // Only table rows whose first cell opens with a backtick name assets; headings, rulers and
    // prose are skipped.
    if (line.rfind("| `", 0) != 0) continue;
    // The search starts after the row's opening bar, so it finds the bar that ends the names cell.
    const std::size_t split = line.find(" | ", 2);
    const std::string namesCell = line.substr(2, split - 2);
    const std::string rest = line.substr(split + 3);
    const std::vector<std::string> names = ExpandNames(namesCell);
    std::vector<std::pair<int, int>> sizes;
    if (kind == Kind::Picture) {
      const std::string sizeCell = rest.substr(0, rest.find(" | "));
      for (auto it = std::sregex_iterator(sizeCell.begin(), sizeCell.end(), size); it != std::sregex_iterator(); ++it) {
        sizes.emplace_back(std::stoi((*it)[1]), std::stoi((*it)[2]));
      }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
      Listed entry{names[i], kind};
      if (!sizes.empty()) {
        // Sizes pair with names one to one when the counts match; otherwise the first size holds
        // for the whole row.
        const auto& s = sizes.size() == names.size() ? sizes[i] : sizes.front();
        entry.width = s.first;
        entry.height = s.second;
      }
      listed.push_back(entry);
    }
  }
  return listed;
}

struct Wav {
  int rate = 0, channels = 0, bits = 0;
  std::vector<std::int16_t> samples;
};

Wav ReadWav(const fs::path& path) {
  const auto b = ReadBytes(path);
  Wav wav;
  // Fields are read at the fixed offsets of a plain 44-byte WAV header. A short or foreign file
  // returns an empty Wav, whose zero rate and missing samples fail the callers' checks.
  if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF") return wav;
  wav.channels = int(Little(b, 22, 2));
  wav.rate = int(Little(b, 24, 4));
  wav.bits = int(Little(b, 34, 2));
  const std::uint32_t bytes = Little(b, 40, 4);
  // Stops at the declared data length or the end of the file, whichever comes first, and never
  // reads half a sample.
  for (std::size_t i = 44; i + 1 < b.size() && i < 44 + bytes; i += 2) {
    wav.samples.push_back(static_cast<std::int16_t>(Little(b, i, 2)));
  }
  return wav;
}

// The build's own output is the first run; the determinism check makes one more,
// on a different number of threads. Each test runs in a process of its own, so
// only the test that needs the second run pays for it.
class AssetGenerator : public testing::Test {
 protected:
  static const fs::path& Built() {
    static const fs::path built = RIDGELINE_ASSET_DIR;
    return built;
  }
  // One picture stands for the whole build output, so a build without assets fails with a clear
  // message.
  static bool BuiltExists() { return fs::exists(Built() / "ui" / "splash.png"); }
};

// The game draws these itself after the generator has run (ridgeline --level-pictures --weapon-pictures).
bool IsGameDrawn(const fs::path& path) {
  const fs::path folder = path.parent_path().filename();
  return folder == "levels" || folder == "weapons";
}

TEST_F(AssetGenerator, WritesTheSameBytesEveryRun) {
  ASSERT_TRUE(BuiltExists()) << "the build has not generated its assets in " << Built();
  // The process id keeps tests running at the same time out of each other's folders. Leftovers
  // under the same name are removed first, as stray files would upset the count.
  const fs::path again = fs::temp_directory_path() / ("ridgeline-assetgen-test-" + std::to_string(getpid()));
  fs::remove_all(again);
  ASSERT_EQ(RunGenerator("--out \"" + again.string() + "\" --jobs 2"), 0);
  // Keyed by relative path, so the same key finds the counterpart in the built folder.
  std::map<std::string, fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(again)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), again).string()] = entry.path();
  }
  std::size_t builtCount = 0;
  for (const auto& entry : fs::recursive_directory_iterator(Built())) {
    // The build's stamp file is the build's, not the generator's; the level and weapon pictures are the game's.
    builtCount += entry.is_regular_file() && entry.path().filename() != ".stamp" && !IsGameDrawn(entry.path());
  }
  // The count reveals files that only the build has, which the loop below would not visit.
  EXPECT_EQ(files.size(), builtCount);
  for (const auto& [name, path] : files) {
    EXPECT_TRUE(ReadBytes(path) == ReadBytes(Built() / name)) << name << " differs between runs";
  }
  fs::remove_all(again);
}

TEST_F(AssetGenerator, MakesEveryListedAssetAtItsSize) {
  ASSERT_TRUE(BuiltExists());
  const std::vector<Listed> listed = ReadAssetList();
  // Without this floor, a change in the document's layout could leave the list empty and the loop
  // would pass without checking anything.
  ASSERT_GT(listed.size(), 150u) << "the asset list in docs/assets.md was not understood";
  for (const Listed& asset : listed) {
    if (asset.kind == Kind::Model) {
      // The 12-byte header holds the magic, the version and the length of the whole file, so a
      // truncated model fails the length check.
      const auto glb = ReadBytes(Built() / (asset.name + ".glb"));
      ASSERT_GE(glb.size(), 20u) << asset.name << " is missing";
      EXPECT_EQ(std::string(glb.begin(), glb.begin() + 4), "glTF") << asset.name;
      EXPECT_EQ(Little(glb, 4, 4), 2u) << asset.name << " is not glTF 2";
      EXPECT_EQ(Little(glb, 8, 4), glb.size()) << asset.name << " has a wrong length";
    } else if (asset.kind == Kind::Picture) {
      const auto png = ReadBytes(Built() / (asset.name + ".png"));
      // 26 bytes reach the colour type at offset 25, where 6 means RGBA. The first signature byte
      // is not a letter, so the text comparison starts at offset 1.
      ASSERT_GE(png.size(), 26u) << asset.name << " is missing";
      EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG") << asset.name;
      EXPECT_EQ(int(BigEndian32(png, 16)), asset.width) << asset.name;
      EXPECT_EQ(int(BigEndian32(png, 20)), asset.height) << asset.name;
      EXPECT_EQ(int(png[25]), 6) << asset.name << " is not RGBA";
    } else {
      const Wav wav = ReadWav(Built() / (asset.name + ".wav"));
      EXPECT_EQ(wav.rate, 22050) << asset.name;
      EXPECT_EQ(wav.channels, 1) << asset.name;
      EXPECT_EQ(wav.bits, 16) << asset.name;
      EXPECT_FALSE(wav.samples.empty()) << asset.name;
    }
  }
}

TEST_F(AssetGenerator, MusicLoopsJoinWithoutAJump) {
  ASSERT_TRUE(BuiltExists());
  for (const char* name : {"music_menu", "music_story0", "music_story1", "music_story2"}) {
    const Wav wav = ReadWav(Built() / "audio" / (std::string(name) + ".wav"));
    ASSERT_FALSE(wav.samples.empty()) << name;
    const double seconds = double(wav.samples.size()) / 22050.0;
    EXPECT_GE(seconds, 16.0) << name;
    EXPECT_LE(seconds, 24.0) << name;
    // The loop plays on through the seam, so the jump there is no bigger than the music's own steps.
    EXPECT_LT(std::abs(int(wav.samples.back()) - int(wav.samples.front())), 1500) << name;
    // A waveform may cross zero at its first sample, so a second one about 45 milliseconds in is
    // added before the start counts as silent.
    EXPECT_GT(std::abs(int(wav.samples.front())) + std::abs(int(wav.samples[1000])), 0) << name << " starts silent";
  }
}

TEST(AssetGeneratorOptions, RefusesBadInputWithAnError) {
  // Exit code 2 stands for a bad command line, while 1 below stands for output that could not be
  // written.
  EXPECT_EQ(RunGenerator(""), 2);
  EXPECT_EQ(RunGenerator("--out"), 2);
  EXPECT_EQ(RunGenerator("--out x --jobs many"), 2);
  const fs::path blocker = fs::temp_directory_path() / ("ridgeline-assetgen-file-" + std::to_string(getpid()));
  // The temporary stream closes at the end of this statement, so the file is in place before the
  // generator runs. A folder cannot be made beneath a regular file, which forces the failure.
  std::ofstream(blocker) << "not a folder";
  EXPECT_EQ(RunGenerator("--out \"" + (blocker / "assets").string() + "\""), 1);
  fs::remove(blocker);
}

// The game's own drawing into a fresh folder: 0 when it drew everything.
int RunGameDrawing(const fs::path& folder, const std::string& option) {
  const std::string command = "\"" RIDGELINE_BINARY "\" --prefs \"" + (folder / "prefs.db").string() +
                              "\" --content \"" RIDGELINE_SOURCE_DIR "/content\" --assets \"" +
                              fs::path(RIDGELINE_ASSET_DIR).string() + "\" " + option + " \"" + folder.string() +
                              "\" > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every picture the game drew into `folder`/`sub` has the built one's bytes; returns how many it drew.
std::size_t ExpectSameAsBuilt(const fs::path& folder, const fs::path& built, const char* sub) {
  // Only freshly drawn files are visited, so a picture that was not drawn goes unnoticed here.
  // Callers compare the returned count to catch that.
  std::size_t drawn = 0;
  for (const auto& entry : fs::directory_iterator(folder / sub)) {
    ++drawn;
    EXPECT_TRUE(ReadBytes(entry.path()) == ReadBytes(built / sub / entry.path().filename()))
        << sub << "/" << entry.path().filename() << " differs between runs";
  }
  return drawn;
}

// The level pictures come from the real levels drawn by the game's renderer on Mesa's CPU rasterizer: the
// same game and the same driver give the same bytes, as the generator's own pictures do.
TEST_F(AssetGenerator, TheGameDrawsTheSameLevelPicturesEveryRun) {
  ASSERT_TRUE(BuiltExists());
  const fs::path again = fs::temp_directory_path() / ("ridgeline-level-pictures-test-" + std::to_string(getpid()));
  fs::remove_all(again);
  // The folder also receives the run's preference file, which keeps the player's settings out of
  // it. The comparison looks only inside the levels subfolder, so that file does not count.
  fs::create_directories(again);
  ASSERT_EQ(RunGameDrawing(again, "--level-pictures"), 0);
  EXPECT_EQ(ExpectSameAsBuilt(again, Built(), "levels"), 35u) << "one picture per level of the three stories";
  fs::remove_all(again);
}

// The shop's pictures are the weapons' first-person models in the same renderer's studio light.
TEST_F(AssetGenerator, TheGameDrawsTheSameWeaponPicturesEveryRun) {
  ASSERT_TRUE(BuiltExists());
  const fs::path again = fs::temp_directory_path() / ("ridgeline-weapon-pictures-test-" + std::to_string(getpid()));
  fs::remove_all(again);
  fs::create_directories(again);
  ASSERT_EQ(RunGameDrawing(again, "--weapon-pictures"), 0);
  // The fixed count also fails when a weapon is added to or dropped from the drawing, so it has to
  // change along with the shop.
  EXPECT_EQ(ExpectSameAsBuilt(again, Built(), "weapons"), 15u) << "one picture per shop weapon, each its own model";
  fs::remove_all(again);
}

}  // namespace
