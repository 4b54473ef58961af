// The three story scenes as shipped: they load, hold what the controller looks
// up, and every level is playable (start and enemies on open floor, reachable).
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/scenefile/SceneFileSource.h"
#include "engine/ui/UiComponents.h"
#include "frontend/FrontendComponents.h"
#include "kits/fps/FpsKitRegistration.h"
#include "kits/fps/GridMap.h"
#include "kits/squad/Health.h"
#include "kits/squad/SquadKitRegistration.h"
#include "level/GameController.h"
#include "level/LevelComponents.h"
#include "model/ModelLibrary.h"
#include "services/sound/SoundComponents.h"
#include "view/LevelMeshBuilder.h"
#include "view/ViewRegistration.h"

namespace {

// One row of the parameter table at the end. The count is of playable levels only, so the scene
// object holds one child more than this.
struct StoryScene {
  const char* name;
  int levels;
};

class LevelScenesTest : public ::testing::TestWithParam<StoryScene> {
 protected:
  // Runs once before the suite's first test. Registration goes into the shared registry instance,
  // so it has to be done before a test loads a scene that names these components.
  static void SetUpTestSuite() {
    rl::ComponentRegistry& registry = rl::ComponentRegistry::Instance();
    rl::RegisterUiComponents(registry);
    rl::RegisterSoundComponents(registry);
    RegisterFpsKitComponents(registry);
    RegisterViewComponents(registry);
    RegisterSquadKitComponents(registry);
    RegisterLevelComponents(registry);
    RegisterFrontendComponents(registry);  // the Controls screen of the pause screen
  }

  // Looks only at top-level objects and returns the first with that name, or null. The pointer is
  // borrowed from `roots`, so it dies when the next load replaces that vector.
  rl::GameObject* Root(const std::string& name) {
    for (auto& root : roots) {
      if (root->name() == name) return root.get();
    }
    return nullptr;
  }

  // Declared before `roots` on purpose or not, the order matters: members are destroyed in
  // reverse, so the scene objects go while the engine still exists.
  rl::Engine engine;
  std::vector<std::unique_ptr<rl::GameObject>> roots;
};

// Map cells are measured from the level object, which carries the map.
std::pair<int, int> CellOf(rl::Vec3 local) {
  // Floor rather than a plain cast, which rounds toward zero: -0.3 must land in cell -1, not share
  // cell 0 with 0.3. Height is ignored.
  return {static_cast<int>(std::floor(local.x)), static_cast<int>(std::floor(local.z))};
}

// The map plane is x and z, so from here on the `y` of a Vec2 holds the z of the scene.
rl::Vec2 Flat(rl::Vec3 v) {
  return {v.x, v.z};
}

// Open floor from `from` toward `to`, in map units (at most their distance).
float OpenToward(const rl::fps::GridMap& map, rl::Vec2 from, rl::Vec2 to) {
  const float dx = to.x - from.x;
  const float dz = to.y - from.y;
  const float length = std::sqrt(dx * dx + dz * dz);
  // Two equal points have no direction, and dividing by the length below would give NaN.
  if (length <= 0.0f) return 0.0f;
  // The ray gets a unit direction and the distance as its limit. From (1, 1) to (4, 5) the length
  // is 5 and the direction (0.6, 0.8); with no hit the answer is 5.
  const auto hit = map.CastRay(from, {dx / length, dz / length}, length);
  return hit.hit ? hit.distance : length;
}

std::set<std::pair<int, int>> Reachable(const rl::fps::GridMap& map, std::pair<int, int> from) {
  // Breadth-first fill over the four side neighbours, so a diagonal gap between two walls does not
  // count as a way through. The starting cell is taken as open without a check, and the fill has
  // no bounds of its own: it ends because walls close the area in.
  std::set<std::pair<int, int>> seen{from};
  std::deque<std::pair<int, int>> todo{from};
  while (!todo.empty()) {
    auto [x, z] = todo.front();
    todo.pop_front();
    const std::pair<int, int> next[] = {{x + 1, z}, {x - 1, z}, {x, z + 1}, {x, z - 1}};
    for (const auto& n : next) {
      // The wall test comes first so that wall cells never enter the set. The insert succeeds only
      // for a new cell, which keeps a cell from being queued twice.
      if (!map.IsWall(n.first, n.second) && seen.insert(n).second) todo.push_back(n);
    }
  }
  return seen;
}

TEST_P(LevelScenesTest, LoadsWithTheSceneContractAndPlayableLevels) {
  const StoryScene& story = GetParam();
  std::vector<std::string> errors;
  // Kept in the fixture, not in a local, because Root() searches there.
  roots = rl::LoadSceneFile(std::string(RIDGELINE_SOURCE_DIR "/content"), story.name, errors);
  // Report each load error before the assertion below stops the test, so one run shows them all.
  for (const auto& e : errors) ADD_FAILURE() << e;
  ASSERT_TRUE(errors.empty());

  for (const char* name : {"GameController", "AllLevels", "Player", "HUD", "HitAnalyser", "Screens"}) {
    ASSERT_NE(Root(name), nullptr) << name;
  }
  ASSERT_NE(Root("GameController")->GetComponent<GameController>(), nullptr);
  for (const char* part : {"FPS Weapons", "FPS Camera", "FPS Player"}) {
    EXPECT_NE(Root("Player")->FindChild(part), nullptr) << part;
  }
  EXPECT_NE(Root("HUD")->FindChild("PlayerHealth/Health"), nullptr);

  rl::GameObject* all = Root("AllLevels");
  // For StoryHarbor, 10 levels mean 11 children. The loop below starts at 1 for the same reason.
  ASSERT_EQ(all->childCount(), story.levels + 1) << "child 0 is the unused placeholder";
  int previous = 0;
  for (int n = 1; n < all->childCount(); ++n) {
    rl::GameObject* level = all->GetChild(n);
    const std::string where = std::string(story.name) + " level " + std::to_string(n);
    auto* map = level->GetComponent<rl::fps::GridMap>();
    ASSERT_NE(map, nullptr) << where;
    rl::GameObject* start = level->FindChild("PlayerPosition");
    rl::GameObject* enemies = level->FindChild("LevelEnemy");
    ASSERT_NE(start, nullptr) << where;
    ASSERT_NE(enemies, nullptr) << where;

    const int count = enemies->childCount();
    EXPECT_GE(count, 3) << where;
    EXPECT_LE(count, 12) << where;
    // Equal counts on neighbouring levels pass; only a drop fails. Starting from 0 lets the first
    // level through.
    EXPECT_GE(count, previous) << where << ": enemies rise through the story";
    previous = count;

    const auto startCell = CellOf(start->transform.localPosition());
    // Fatal, because the fill and the sight lines below start from this cell and would mean
    // nothing inside a wall.
    ASSERT_FALSE(map->IsWall(startCell.first, startCell.second)) << where << ": start in a wall";
    // The player starts looking down open floor, not at a wall or a crate.
    const rl::Vec2 eye = Flat(start->transform.localPosition());
    // Degrees to radians. With the sine on x and the cosine on z, yaw 0 looks along +z and yaw 90
    // along +x.
    const float yaw = start->transform.localEulerAngles().y * 3.14159265f / 180.0f;
    const rl::Vec2 ahead{eye.x + std::sin(yaw) * 4.0f, eye.y + std::cos(yaw) * 4.0f};
    // The point ahead is 4 units away; the missing 0.01 absorbs rounding in the sine, cosine and
    // square root.
    EXPECT_GE(OpenToward(*map, eye, ahead), 3.99f) << where << ": the start faces a wall";

    const auto reach = Reachable(*map, startCell);
    std::set<std::pair<int, int>> taken;
    for (int e = 0; e < count; ++e) {
      rl::GameObject* soldier = enemies->GetChild(e);
      const std::string who = where + ": " + soldier->name();
      EXPECT_NE(soldier->GetComponent<rl::squad::Health>(), nullptr) << who;
      const auto cell = CellOf(soldier->transform.localPosition());
      EXPECT_TRUE(reach.count(cell) == 1) << who << " cannot be reached";
      // The insert reports false when an earlier soldier of this level already took the cell.
      EXPECT_TRUE(taken.insert(cell).second) << who << " stands on another soldier";
      const rl::Vec2 at = Flat(soldier->transform.localPosition());
      const float away = std::hypot(at.x - eye.x, at.y - eye.y);
      // Straight-line distance on the floor plane, not the length of the walk, so a soldier just
      // behind a wall fails too.
      EXPECT_GE(away, 6.0f) << who << " stands next to the start";
      // The first level of a story is learnt in the open: every soldier in sight.
      if (n == 1) {
        // For a soldier 8 units off, the ray must run at least 7.99 units before it meets
        // something.
        EXPECT_GE(OpenToward(*map, eye, at), away - 0.01f) << who << " is out of sight of the start";
      }
    }
  }
}

// Every model a level names is generated, and its static geometry leaves the
// frame's budget room for the soldiers and the weapon: a few draws, well under
// the triangle limit.
TEST_P(LevelScenesTest, PlacesAreBuiltFromGeneratedModelsWithinTheBudget) {
  const StoryScene& story = GetParam();
  std::vector<std::string> errors;
  roots = rl::LoadSceneFile(std::string(RIDGELINE_SOURCE_DIR "/content"), story.name, errors);
  ASSERT_TRUE(errors.empty());
  // The asset folder is a static setting shared by the whole test program, so the old value is
  // kept and set again after the loop.
  const std::string before = rl::AssetCatalog::AssetDir();
  rl::AssetCatalog::SetAssetDir(RIDGELINE_ASSET_DIR);
  rl::GameObject* all = Root("AllLevels");
  for (int n = 1; n < all->childCount(); ++n) {
    const std::string where = std::string(story.name) + " level " + std::to_string(n);
    const auto* map = all->GetChild(n)->GetComponent<rl::fps::GridMap>();
    ASSERT_NE(map, nullptr) << where;
    std::vector<std::string> models;
    for (const auto& entry : map->legend) {
      // A legend entry may have no model, and then there is no name to look up.
      if (!entry.model.empty()) models.push_back(entry.model);
    }
    for (const auto& item : map->scenery) models.push_back(item.model);
    EXPECT_FALSE(map->scenery.empty()) << where << ": nothing beyond the walls";
    for (const std::string& name : models) {
      EXPECT_FALSE(rl::model::ModelLibrary::Get(name)->placeholder) << where << ": " << name << " is not generated";
    }
    const rl::gfx::LevelMesh mesh = rl::view::BuildLevelMesh(*map);
    // With the 2 added, walls and scenery may have 18 entries between them.
    EXPECT_LE(mesh.walls.size() + mesh.scenery.size() + 2, 20u) << where;
    EXPECT_LE(mesh.triangleCount(), 150000u) << where;
  }
  rl::AssetCatalog::SetAssetDir(before);
}

// The last argument names the runs after the scenes instead of 0, 1, 2. GoogleTest wants these
// names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stories, LevelScenesTest,
                         ::testing::Values(StoryScene{"StoryHarbor", 10}, StoryScene{"StoryDesert", 12},
                                           StoryScene{"StorySummit", 13}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
