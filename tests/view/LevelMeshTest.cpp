#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "kits/fps/GridMap.h"
#include "view/LevelMeshBuilder.h"

namespace {

std::size_t WallTriangles(const rl::gfx::LevelMesh& mesh) {
  std::size_t n = 0;
  for (const auto& b : mesh.walls) n += b.mesh.triangleCount();
  return n;
}

float Tallest(const rl::gfx::LevelMesh& mesh) {
  float top = 0.0f;
  for (const auto& b : mesh.walls)
    for (const auto& v : b.mesh.vertices) top = std::max(top, v.position.y);
  return top;
}

// Only faces someone standing on the floor can see are built.
TEST(LevelMeshTest, BuildsOnlyTheFacesThatCanBeSeen) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<rl::fps::CellLegend> legend;
    std::size_t wallTriangles;
    float tallest;
  };
  const Case cases[] = {
      // A pillar: four sides and a top.
      {"one pillar", {"...", ".#.", "..."}, {}, 10, 1.0f},
      // Two pillars side by side share no face: six sides, two tops.
      {"two pillars", {"....", ".##.", "...."}, {}, 16, 1.0f},
      // The outer faces of the map's edge look at nothing.
      {"edge wall", {"#..", "..."}, {}, 6, 1.0f},
      // A taller block next to a wall shows the step between them.
      {"step", {"....", ".#T.", "...."}, {{"T", "textures/crate", 2.0f, "wood"}}, 18, 2.0f},
      {"no walls", {"...", "..."}, {}, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rl::fps::GridMap map;
    map.rows = c.rows;
    map.legend = c.legend;
    map.Rebuild();
    const rl::gfx::LevelMesh mesh = rl::view::BuildLevelMesh(map);
    EXPECT_EQ(WallTriangles(mesh), c.wallTriangles);
    EXPECT_FLOAT_EQ(Tallest(mesh), c.tallest);
    EXPECT_EQ(mesh.floor.mesh.triangleCount(), 2u);
  }
}

TEST(LevelMeshTest, CeilingsOnlyWhereAuthoredAndOneBatchPerWallKind) {
  rl::fps::GridMap map;
  map.rows = {"#####", "#...#", "#.M.#", "#####"};
  map.roofs = {"     ", " xx  ", " x   ", "     "};
  map.ceilingHeight = 1.2f;
  map.Rebuild();
  const rl::gfx::LevelMesh mesh = rl::view::BuildLevelMesh(map);
  EXPECT_EQ(mesh.ceiling.mesh.triangleCount(), 6u);  // three floor cells under a roof
  for (const auto& v : mesh.ceiling.mesh.vertices) {
    EXPECT_FLOAT_EQ(v.position.y, 1.2f);
    EXPECT_FLOAT_EQ(v.normal.y, -1.0f);
  }
  ASSERT_EQ(mesh.walls.size(), 2u);
  EXPECT_EQ(mesh.walls[0].texture, "textures/wall_brick");
  EXPECT_EQ(mesh.walls[1].material, "metal");

  rl::fps::GridMap open;
  open.rows = map.rows;
  EXPECT_TRUE(rl::view::BuildLevelMesh(open).ceiling.mesh.indices.empty()) << "no roofs: open sky";
}

TEST(LevelMeshTest, FollowsTheMapObjectAndKeepsBadHeightsOut) {
  rl::GameObject object("Level");
  object.transform.SetLocalPosition({100.0f, 0.0f, 20.0f});
  auto* map = object.AddComponent<rl::fps::GridMap>();
  map->rows = {"...", ".Q.", "..."};
  map->legend = {{"Q", "textures/crate", -3.0f, ""}};
  map->Rebuild();
  EXPECT_FLOAT_EQ(map->KindOf(map->CellAt(1, 1)).height, 1.0f);
  EXPECT_EQ(map->KindOf(map->CellAt(1, 1)).material, "stone");
  const rl::gfx::LevelMesh mesh = rl::view::BuildLevelMesh(*map);
  EXPECT_FLOAT_EQ(mesh.boundsMin.x, 100.0f);
  EXPECT_FLOAT_EQ(mesh.boundsMax.z, 23.0f);
  for (const auto& v : mesh.walls[0].mesh.vertices) {
    EXPECT_GE(v.position.x, 101.0f);
    EXPECT_LE(v.position.x, 102.0f);
  }
}

// Models stand in their cells or where the scenery puts them, one batch per
// material; a missing model shows its stand-in, so the place is still marked.
TEST(LevelMeshTest, ModelsMergeByMaterialAndHideNoFaces) {
  rl::fps::GridMap map;
  map.rows = {".....", ".#Kh.", "....."};
  rl::fps::CellLegend kept{"K", "", 2.0f, "metal"};
  kept.model = "models/missing_container";
  rl::fps::CellLegend hidden{"h", "", 1.0f, "stone"};
  hidden.hidden = true;
  map.legend = {kept, hidden};
  map.scenery = {{"models/missing_container", 40.0f, -30.0f, 0.0f, 90.0f, 2.0f, "metal"},
                 {"models/missing_rock", 2.0f, 1.0f, 0.0f, 0.0f, 1.0f, ""}};
  map.floorMargin = 3.0f;
  map.Rebuild();
  const rl::gfx::LevelMesh mesh = rl::view::BuildLevelMesh(map);
  // The brick block shows all four sides: the model beside it hides none, the hidden cell draws nothing.
  EXPECT_EQ(WallTriangles(mesh), 10u);
  ASSERT_EQ(mesh.walls.size(), 1u);
  ASSERT_EQ(mesh.scenery.size(), 2u);
  EXPECT_EQ(mesh.scenery[0].material, "metal");
  EXPECT_EQ(mesh.scenery[1].material, "stone");
  EXPECT_TRUE(mesh.scenery[0].texture.empty());
  const std::size_t one = mesh.scenery[1].mesh.triangleCount();
  EXPECT_GT(one, 0u);
  EXPECT_EQ(mesh.scenery[0].mesh.triangleCount(), one * 2) << "the cell's model and the far scenery, merged";
  float farthest = 0.0f;
  for (const auto& v : mesh.scenery[0].mesh.vertices) farthest = std::max(farthest, v.position.x);
  EXPECT_GT(farthest, 40.0f) << "scenery stands beyond the rows";
  float lowest = 0.0f;
  for (const auto& v : mesh.floor.mesh.vertices) lowest = std::min(lowest, v.position.x);
  EXPECT_FLOAT_EQ(lowest, -3.0f);
  EXPECT_EQ(mesh.triangleCount(), 2 + 10 + 3 * one);

  // Under a roof, the prop's cell is roofed too, so no sunlight falls in beside it; the block's is not.
  map.roofs = {"     ", " xxx ", "     "};
  map.Rebuild();
  EXPECT_EQ(rl::view::BuildLevelMesh(map).ceiling.mesh.triangleCount(), 4u);
}

}  // namespace
