// Content no designer means to write (trees thousands deep, huge texts, includes
// of nothing) gets a clear error naming file and place, or a bounded result.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scenefile/SceneFileSource.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

namespace rl {
namespace {

// A content folder of its own, removed afterwards.
class TempContent {
 public:
  // The process id keeps apart test programs running side by side, and the counter keeps apart
  // folders made within one process. Both subfolders must exist before Write, since an output
  // stream creates files but no folders.
  TempContent() {
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("ridgeline-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "prefabs");
  }
  ~TempContent() {
    // The overload taking an error code reports a failed removal without throwing; an exception
    // leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  // A copy would remove the same folder again, perhaps while the other object still reads from it.
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  void Write(const std::string& relative, const std::string& text) const {
    // The temporary stream closes at the end of this statement, so the text is written out before
    // Load opens the file.
    std::ofstream(root_ / relative, std::ios::binary) << text;
  }
  std::vector<std::unique_ptr<GameObject>> Load(const std::string& scene, std::vector<std::string>& errors) const {
    RegisterUiComponents(ComponentRegistry::Instance());
    return LoadSceneFile(root_.string(), scene, errors);
  }

 private:
  std::filesystem::path root_;
};

// An object `levels` deep: each holds the next as its only child.
std::string NestedObject(int levels, const std::string& innermost = R"({"name": "Leaf"})") {
  // Both loops start at 1 because the innermost object counts as a level: 3 levels give two
  // wrappers around it, and 1 level gives the innermost text alone. Building by loop keeps 20000
  // levels from recursing here.
  std::string text;
  for (int i = 1; i < levels; ++i) text += R"({"name": "N", "children": [)";
  text += innermost;
  for (int i = 1; i < levels; ++i) text += "]}";
  return text;
}

std::string Repeat(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

struct NestingCase {
  const char* label;
  int sceneLevels;
  int prefabLevels;   // 0: no prefab at the innermost place
  const char* error;  // empty: loads; else the start of the first error
  int placeChildren;  // "/children/0" steps in the place named
};

class SceneNesting : public ::testing::TestWithParam<NestingCase> {};

TEST_P(SceneNesting, RefusedPastSixtyFourLevelsWithFileAndPlace) {
  const NestingCase& c = GetParam();
  Engine engine;
  TempContent content;
  // The object holding the include is itself the last of the scene's levels, and the prefab's root
  // is expected to share that level rather than add one.
  const std::string innermost = c.prefabLevels > 0 ? R"({"name": "P", "include": "Deep"})" : R"({"name": "Leaf"})";
  content.Write("scenes/Nest.json", R"({"objects": [)" + NestedObject(c.sceneLevels, innermost) + "]}");
  if (c.prefabLevels > 0) content.Write("prefabs/Deep.json", R"({"object": )" + NestedObject(c.prefabLevels) + "}");
  std::vector<std::string> errors;
  auto roots = content.Load("Nest", errors);
  if (std::string(c.error).empty()) {
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(roots.size(), 1u);
    return;
  }
  EXPECT_TRUE(roots.empty());
  ASSERT_FALSE(errors.empty());
  const std::string expected =
      std::string(c.error) + Repeat("/children/0", c.placeChildren) + "/children: objects nested deeper than 64 levels";
  EXPECT_EQ(errors.front(), expected);
}

// A root is level 1, so 63 steps of "/children/0" lead to level 64, whose "children" entry is the
// place refused. The same place is expected for 65 and 20000 levels, as reading stops at the first
// level too many. Through the prefab, its root sits at level 60 and four steps reach 64; the place
// is then given within the prefab's file, not the scene's.
INSTANTIATE_TEST_SUITE_P(Depths, SceneNesting,
                         ::testing::Values(NestingCase{"AtTheLimit", 64, 0, "", 0},
                                           NestingCase{"OneTooDeep", 65, 0, "scenes/Nest.json: /objects/0", 63},
                                           NestingCase{"FarTooDeep", 20000, 0, "scenes/Nest.json: /objects/0", 63},
                                           NestingCase{"PrefabAtTheLimit", 60, 4, "", 0},
                                           NestingCase{"DeepThroughAPrefab", 60, 10, "prefabs/Deep.json: /object", 4}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(HostileContent, IncludeOfAMissingPrefabNamesTheIncludingFileAndPlace) {
  Engine engine;
  TempContent content;
  // B is the second child, so its index in the expected place is 1. Its valid sibling A must not
  // save the scene: no roots come back.
  content.Write("scenes/Holes.json",
                R"({"objects": [{"name": "Root", "children": [{"name": "A"}, {"name": "B", "include": "Nope"}]}]})");
  std::vector<std::string> errors;
  auto roots = content.Load("Holes", errors);
  EXPECT_TRUE(roots.empty());
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front(), "scenes/Holes.json: /objects/0/children/1/include: missing file prefabs/Nope.json");
}

TEST(HostileContent, HugeLabelFromAFileIsCutWithOneLogLine) {
  Engine engine;
  TempContent content;
  // 128 * 1024 is the 131072 bytes named in the log line below. With one byte to a character, the
  // 4096 characters kept are also 4096 bytes.
  const std::string huge(std::size_t{128} * 1024, 'x');
  content.Write("scenes/Huge.json",
                R"({"objects": [{"name": "Label", "components": [{"type": "Text", "text": ")" + huge + R"("}]}]})");
  Log::SetEcho(nullptr);
  // Clearing just before the load makes the later count of lines cover the load alone.
  Log::Clear();
  std::vector<std::string> errors;
  auto roots = content.Load("Huge", errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->GetComponent<Text>()->text.size(), LabelText::kMaxCharacters);
  EXPECT_EQ(Log::Lines().size(), 1u);
  EXPECT_TRUE(Log::Contains("label text of 131072 bytes cut to 4096 characters"));
}

TEST(HostileContent, LabelSetFromCodeIsCutOnACharacterBoundaryAndSaysSoOncePerText) {
  Log::SetEcho(nullptr);
  Log::Clear();
  Text label;
  std::string accented;
  // 5000 characters make 10000 bytes. The limit counts characters, so 4096 of them, or 8192 bytes,
  // must remain; a cut counted in bytes would leave half as many.
  for (int i = 0; i < 5000; ++i) accented += "\xC3\xA9";  // two bytes each
  label.text = accented;
  EXPECT_EQ(label.text.size(), 2 * LabelText::kMaxCharacters);
  // This hands over the full, uncut text again, which differs from the shortened one now held, and
  // still may not log a second line.
  label.text = accented;  // a HUD refreshing the same text every frame
  EXPECT_EQ(Log::Lines().size(), 1u);
  label.text = "short";
  EXPECT_EQ(label.text, "short");
  EXPECT_EQ(Log::Lines().size(), 1u);
}

}  // namespace
}  // namespace rl
