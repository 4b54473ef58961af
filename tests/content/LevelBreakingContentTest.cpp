// Content that loads but breaks a level without a word: a map too large to
// walk, a start inside a wall, an enemy that is no soldier, a story copied, a
// label too large to draw. Each is refused when its scene loads, naming the
// file and the place to mend.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/ridgeline/GameRegistration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scenefile/SceneFileSource.h"

namespace contenttest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A case passes only if a single error holds both `place` and `problem`. The members are bare
// pointers, so any text built at run time must outlive the list of cases.
struct Breakage {
  const char* what;
  const char* file;   // under the content folder
  const char* scene;  // the scene whose load reads it
  std::function<void(json&)> damage;
  const char* place;    // the file and JSON place the error names
  const char* problem;  // a piece of the error
};

// The first label's size, wherever it is in the file.
bool SetFirstFontSize(json& node, int size) {
  // An object is checked before its children, so the outermost label on the first branch wins.
  // Object members are walked in key order and arrays by index, which makes the choice the same on
  // every run.
  if (node.is_object() && node.contains("fontSize")) {
    node["fontSize"] = size;
    return true;
  }
  if (node.is_structured()) {
    for (auto& child : node) {
      // Stops at the first hit, so just one label is damaged and the rest of the file stays as
      // shipped.
      if (SetFirstFontSize(child, size)) return true;
    }
  }
  return false;
}

// Must name the same node as LevelOne() below: the path is what the errors are matched against,
// the function is what the cases damage. If the scene's objects are reordered, change both.
constexpr const char* kLevelOne = "/objects/1/children/1";  // StoryHarbor's AllLevels/Level 1

json& LevelOne(json& scene) {
  return scene["objects"][1]["children"][1];
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LevelBreakingContent, EachBreakageIsRefusedWithItsFileAndPlace) {
  // These two strings are kept as locals because the cases store only their c_str(); a temporary
  // would leave `place` dangling.
  const std::string harborMap = std::string("scenes/StoryHarbor.json: ") + kLevelOne + "/components/0";
  const std::string harborStart = std::string("scenes/StoryHarbor.json: ") + kLevelOne + "/children/0";
  const std::vector<Breakage> cases = {
      {"a map of 513 rows", "scenes/StoryHarbor.json", "StoryHarbor",
       [](json& s) {
         // Pads the map with copies of its second row up to 513, one more than the 512 the error
         // allows, so the case sits right on the limit.
         json& rows = LevelOne(s)["components"][0]["rows"];
         while (rows.size() < 513) rows.push_back(rows[1]);
       },
       harborMap.c_str(), "rows: 513 rows, at most 512"},
      {"a row of 100000 cells", "scenes/StoryHarbor.json", "StoryHarbor",
       [](json& s) { LevelOne(s)["components"][0]["rows"][3] = std::string(100000, '.'); }, harborMap.c_str(),
       "rows/3: 100000 cells, at most 512 a row"},
      {"roofs of 600 rows", "scenes/StoryHarbor.json", "StoryHarbor",
       [](json& s) { LevelOne(s)["components"][0]["roofs"] = std::vector<std::string>(600, "  "); }, harborMap.c_str(),
       "roofs: 600 rows, at most 512"},
      {"a start inside a wall", "scenes/StoryHarbor.json", "StoryHarbor",
       [](json& s) {
         // x and z of 0.5 fall in cell (0, 0), the cell the expected message names as solid.
         LevelOne(s)["children"][0]["transform"]["position"] = {0.5, 0, 0.5};
       },
       harborStart.c_str(), "the player starts in cell (0, 0) of \"Level 1\", which is solid"},
      {"a start outside the rows", "scenes/StoryHarbor.json", "StoryHarbor",
       [](json& s) {
         // x is -40, left of every row. A cell outside the map counts as solid, so the same
         // refusal is expected as for a wall.
         LevelOne(s)["children"][0]["transform"]["position"] = {-40.0, 0, 3.5};
       },
       harborStart.c_str(), "which is solid"},
      {"the player prefab as an enemy", "scenes/StoryHarbor.json", "StoryHarbor",
       [](json& s) {
         // The new enemy is appended, and the expected place ends in children/3. That holds only
         // while the shipped level lists three enemies here; adding or removing one means changing
         // this index and the one in the next case.
         LevelOne(s)["children"][1]["children"].push_back({{"name", "Soldier 9"}, {"include", "Player"}});
       },
       "scenes/StoryHarbor.json: /objects/1/children/1/children/1/children/3",
       "enemy \"Soldier 9\" of \"Level 1\" is not a soldier"},
      {"a plain object as an enemy", "scenes/StoryHarbor.json", "StoryHarbor",
       [](json& s) {
         // Has a name but neither an include nor components, so nothing makes it a soldier.
         LevelOne(s)["children"][1]["children"].push_back({{"name", "Crate"}});
       },
       "scenes/StoryHarbor.json: /objects/1/children/1/children/1/children/3", "can never be won"},
      {"a story copied 1000 times", "prefabs/GameData.json", "Splash",
       [](json& s) {
         json& stories = s["object"]["components"][0]["allStoryInformation"];
         // Copied by value, since push_back can move the array's storage and a reference to
         // stories[0] would then dangle.
         const json first = stories[0];
         for (int i = 0; i < 1000; ++i) stories.push_back(first);
       },
       "prefabs/GameData.json: /object/components/0", "storyName: \"Harbor\" is already the name of story 0"},
      {"a label of 65536 pixels", "prefabs/LevelHud.json", "StoryHarbor", [](json& s) { SetFirstFontSize(s, 65536); },
       "prefabs/LevelHud.json: ", "fontSize: 65536, expected 4 to 256"},
      {"a label of size 0", "scenes/Loading.json", "Loading", [](json& s) { SetFirstFontSize(s, 0); },
       "scenes/Loading.json: ", "fontSize: 0, expected 4 to 256"},
  };
  // The log's echo is shared by the whole process, so it is silenced for the expected refusals and
  // set back to stderr at the end for the tests that follow.
  rl::Log::SetEcho(nullptr);
  rl::RegisterGame();
  const fs::path work = fs::temp_directory_path() / ("ridgeline-hostile-content-" + std::to_string(::getpid()));
  fs::remove_all(work);
  // The damage is done to a copy under the temp folder, named by process id so that runs side by
  // side don't share it.
  fs::copy(fs::path(RIDGELINE_SOURCE_DIR) / "content", work, fs::copy_options::recursive);
  for (const Breakage& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = work / c.file;
    // Kept as text rather than as parsed JSON, so the file can be put back byte for byte; dump()
    // would lay it out anew.
    const std::string original = ReadAll(file);
    json doc = json::parse(original);
    c.damage(doc);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << doc.dump(1);
    // Each case gets a new engine. It is declared before `roots`, so whatever was loaded is
    // destroyed before the engine is.
    rl::Engine engine;
    std::vector<std::string> errors;
    const auto roots = rl::LoadSceneFile(work.string(), c.scene, errors);
    // Put back before anything is checked: the next case, and the plain loads after the loop, need
    // undamaged files.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << original;

    EXPECT_TRUE(roots.empty());
    bool named = false;
    for (const std::string& e : errors) {
      // Both pieces must be in the same error; the right place in one and the right problem in
      // another doesn't count. Further errors beside it are allowed.
      named = named || (e.find(c.place) != std::string::npos && e.find(c.problem) != std::string::npos);
    }
    EXPECT_TRUE(named) << "wanted \"" << c.place << "\" and \"" << c.problem << "\" in:\n"
                       << (errors.empty() ? std::string("(no error: the scene loaded)") : errors.front());
  }
  // The shipped files themselves load.
  for (const char* scene : {"Splash", "StoryHarbor"}) {
    // Loads from the same work folder after all cases are undone, which shows that the refusals
    // came from the damage and not from the copied content.
    rl::Engine engine;
    std::vector<std::string> errors;
    EXPECT_FALSE(rl::LoadSceneFile(work.string(), scene, errors).empty()) << scene << ": " << errors.size();
  }
  fs::remove_all(work);
  rl::Log::SetEcho(stderr);
}

}  // namespace
}  // namespace contenttest
