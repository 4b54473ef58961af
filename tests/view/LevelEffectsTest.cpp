#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "kits/fps/KitTestWorld.h"
#include "kits/fps/ShotTrace.h"
#include "render/LevelMesh.h"
#include "view/LevelEffects.h"
#include "view/LevelOcclusion.h"

namespace {

using rl::gfx::Decal;
using rl::gfx::DecalKind;

std::vector<Decal> Marks(const rl::view::LevelEffects& effects) {
  std::vector<Decal> out;
  effects.decals().AppendTo(out);
  return out;
}

// A bullet's hole is laid where its line meets a wall or the floor first, on that face; none
// when a body took the shot first or nothing was in reach.
TEST(LevelEffectsTest, AShotMarksTheFirstSurfaceOnItsLine) {
  kittest::World world;
  world.Begin();
  const float eyeY = rl::fps::kEyeHeight;
  struct Case {
    const char* what;
    glm::vec3 forward;
    float body;  // on the x/z plane; negative: none
    bool marked;
    glm::vec3 at;
    glm::vec3 normal;
  };
  const glm::vec3 down = glm::normalize(glm::vec3(1.0f, -0.5f, 0.0f));
  const Case cases[] = {
      {"the inner wall ahead", {1, 0, 0}, -1.0f, true, {6.0f, eyeY, 5.5f}, {-1, 0, 0}},
      {"the outer wall behind", {-1, 0, 0}, -1.0f, true, {1.0f, eyeY, 5.5f}, {1, 0, 0}},
      {"the floor before the wall", down, -1.0f, true, {3.5f + 2.0f * eyeY, 0.0f, 5.5f}, {0, 1, 0}},
      {"a body first", {1, 0, 0}, 1.0f, false, {}, {}},
      {"a body past the wall", {1, 0, 0}, 4.0f, true, {6.0f, eyeY, 5.5f}, {-1, 0, 0}},
      {"the open sky", {0, 1, 0}, -1.0f, false, {}, {}},
  };
  for (const Case& c : cases) {
    rl::view::LevelEffects effects;
    effects.Shot(*world.map, {3.5f, eyeY, 5.5f}, c.forward, 60.0f, c.body);
    const std::vector<Decal> marks = Marks(effects);
    ASSERT_EQ(marks.size(), c.marked ? 1u : 0u) << c.what;
    EXPECT_EQ(effects.particles().size() > 0, c.marked) << c.what << ": an impact where it struck";
    if (!c.marked) continue;
    EXPECT_EQ(marks[0].kind, DecalKind::BulletHole) << c.what;
    EXPECT_NEAR(glm::distance(marks[0].position, c.at), 0.0f, 1e-3f) << c.what;
    EXPECT_NEAR(glm::dot(marks[0].normal, c.normal), 1.0f, 1e-4f) << c.what;
  }
}

// A model standing in a cell need not fill it, so its cell's face takes no hole (the impact
// still shows); a hidden cell is the footprint of the boxy scenery over it and takes one.
TEST(LevelEffectsTest, ModelsInCellsTakeNoHoleHiddenCellsDo) {
  kittest::World world({"#######", "#.....#", "#..Z..#", "#.....#", "#..H..#", "#.....#", "#######"});
  rl::fps::CellLegend model("Z", "", 0.4f, "metal");
  model.model = "models/bollard";
  rl::fps::CellLegend hidden("H", "", 1.0f, "metal");
  hidden.hidden = true;
  world.map->legend = {model, hidden};
  world.map->Rebuild();
  world.Begin();
  const float eyeY = rl::fps::kEyeHeight * 0.5f;  // below the bollard's top
  for (const auto& [z, marked] : {std::pair{2.5f, false}, std::pair{4.5f, true}}) {
    rl::view::LevelEffects effects;
    effects.Shot(*world.map, {1.5f, eyeY, z}, {1, 0, 0}, 60.0f, -1.0f);
    EXPECT_EQ(Marks(effects).size(), marked ? 1u : 0u) << z;
    EXPECT_GT(effects.particles().size(), 0u) << z;
  }
}

TEST(LevelEffectsTest, ABlastLeavesAScorchUnderItAndALight) {
  kittest::World world;
  world.Begin();
  rl::view::LevelEffects effects;
  effects.Blast(world.map, {4.0f, 0.3f, 4.0f});
  const std::vector<Decal> marks = Marks(effects);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].kind, DecalKind::Scorch);
  EXPECT_FLOAT_EQ(marks[0].position.y, 0.0f) << "on the floor";
  EXPECT_GT(marks[0].size, 0.5f) << "as wide as the fire";
  EXPECT_EQ(effects.particles().flashes(), 1u);
}

// In snow a print is left every stride, one foot then the other, toe along the walk; none on
// bare ground, and none strung across the map when the player is put somewhere else.
TEST(LevelEffectsTest, FootprintsFollowTheWalkInSnowOnly) {
  kittest::World world;
  world.Begin();
  rl::view::LevelEffects bare;
  rl::view::LevelEffects snowy;
  for (int i = 0; i <= 30; ++i) bare.Walk(*world.map, {2.5f, 0.5f, 2.0f + 0.1f * static_cast<float>(i)}, 0.0f);
  EXPECT_TRUE(Marks(bare).empty());

  world.map->weather = "snow";
  for (int i = 0; i <= 30; ++i) snowy.Walk(*world.map, {2.5f, 0.5f, 2.0f + 0.1f * static_cast<float>(i)}, 0.0f);
  const std::vector<Decal> prints = Marks(snowy);
  ASSERT_EQ(prints.size(), 10u) << "a stride is a quarter unit: every third step of a tenth";
  for (std::size_t i = 0; i < prints.size(); ++i) {
    EXPECT_EQ(prints[i].kind, DecalKind::Footprint);
    EXPECT_NEAR(prints[i].along.z, 1.0f, 1e-4f) << "toe along the walk";
    EXPECT_FLOAT_EQ(prints[i].position.y, 0.0f);
    if (i > 0) {
      EXPECT_LT((prints[i - 1].position.x - 2.5f) * (prints[i].position.x - 2.5f), 0.0f) << "feet alternate";
    }
  }
  snowy.Walk(*world.map, {9.5f, 0.5f, 9.5f}, 0.0f);  // put elsewhere
  snowy.Walk(*world.map, {9.5f, 0.5f, 9.6f}, 0.0f);
  EXPECT_EQ(Marks(snowy).size(), prints.size());
}

float OpenAt(const rl::gfx::LevelMesh::Occlusion& o, float x, float z) {
  const int tx = static_cast<int>(std::floor((x - o.origin.x) * o.texelsPerUnit));
  const int tz = static_cast<int>(std::floor((z - o.origin.y) * o.texelsPerUnit));
  EXPECT_TRUE(tx >= 0 && tz >= 0 && tx < o.width && tz < o.height) << x << ", " << z;
  return o.values[static_cast<std::size_t>(tz) * static_cast<std::size_t>(o.width) + static_cast<std::size_t>(tx)] /
         255.0f;
}

// Darkest in a corner, dark at a wall's foot, open in the middle of the room; a low crate
// darkens less than a wall; the edge of the bake is open, so the floor past the map is not.
TEST(LevelOcclusionTest, CornersAreDarkerThanWallFeetWhichAreDarkerThanTheOpen) {
  kittest::World world(
      {"##########", "#........#", "#........#", "#........#", "#...X....#", "#........#", "#........#", "##########"});
  world.map->legend.push_back({"X", "textures/crate", 0.5f, "wood"});
  world.map->Rebuild();
  world.Begin();
  const rl::gfx::LevelMesh::Occlusion o = rl::view::BakeOcclusion(*world.map, rl::gfx::LevelMesh{});
  ASSERT_GT(o.width, 0);
  ASSERT_EQ(o.values.size(), static_cast<std::size_t>(o.width) * static_cast<std::size_t>(o.height));
  const float corner = OpenAt(o, 1.1f, 1.1f);
  const float foot = OpenAt(o, 6.5f, 1.1f);
  const float open = OpenAt(o, 7.0f, 4.0f);
  const float byCrate = OpenAt(o, 3.9f, 4.5f);
  EXPECT_LT(corner, foot - 0.05f);
  EXPECT_LT(foot, open - 0.2f);
  EXPECT_GT(open, 0.95f);
  EXPECT_GT(byCrate, foot) << "a crate is lower than a wall";
  EXPECT_LT(byCrate, open);
  EXPECT_GT(OpenAt(o, o.origin.x + 0.05f, o.origin.y + 0.05f), 0.95f);
}

}  // namespace
