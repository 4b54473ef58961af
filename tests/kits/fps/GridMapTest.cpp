/*
 * Checks the grid map's collision, line of sight, handling of bad rows and wall legend against
 * small maps. A cell is one unit wide, so column 6 spans x from 6 to 7. No test calls Begin,
 * because the World constructor already adds and activates the level, which builds the map from
 * its rows.
 */
#include <gtest/gtest.h>

#include "kits/fps/KitTestWorld.h"

namespace {

using rl::Vec2;
using rl::Vec3;

TEST(GridMapTest, CircleStopsAtWallsAndSlidesAlongThem) {
  kittest::World world;
  const rl::fps::GridMap& map = *world.map;
  struct Case {
    const char* what;
    Vec3 from;
    Vec2 delta;
    float minX, maxX, minZ, maxZ;
  };
  // With a radius of 0.25 the centre stops at x = 1.25 by the west wall, whose face is at 1, and
  // at 5.75 by the inner wall. The last step would end at 8.5, past the whole wall, so testing
  // only the end point would let it through.
  const Case cases[] = {
      {"open floor", {2.5f, 0, 2.5f}, {1.0f, 0.0f}, 3.49f, 3.51f, 2.49f, 2.51f},
      {"into the west wall", {1.5f, 0, 2.5f}, {-2.0f, 0.0f}, 1.24f, 1.30f, 2.49f, 2.51f},
      {"diagonal into the west wall slides north", {1.5f, 0, 2.5f}, {-1.0f, 1.0f}, 1.24f, 1.30f, 3.49f, 3.51f},
      {"a long step cannot pass the inner wall", {5.5f, 0, 4.5f}, {3.0f, 0.0f}, 5.6f, 5.76f, 4.49f, 4.51f},
  };
  for (const Case& c : cases) {
    const Vec3 to = map.MoveCircle(c.from, c.delta, 0.25f);
    EXPECT_TRUE(to.x >= c.minX && to.x <= c.maxX && to.z >= c.minZ && to.z <= c.maxZ)
        << c.what << ": ended at " << to.x << ", " << to.z;
  }
}

TEST(GridMapTest, LineOfSightIsBlockedByWalls) {
  kittest::World world;
  struct Case {
    Vec3 a, b;
    bool clear;
  };
  // The inner wall fills rows 2 to 8 of column 6, that is z from 2 to 9, so a line at z = 9.5
  // passes below it.
  const Case cases[] = {
      {{2.5f, 0, 2.5f}, {4.5f, 0, 8.5f}, true},    // same side of the inner wall
      {{3.5f, 0, 5.0f}, {9.5f, 0, 5.0f}, false},   // through the inner wall
      {{3.5f, 0, 9.5f}, {9.5f, 0, 9.5f}, true},    // below its end
      {{2.5f, 0, 2.5f}, {2.5f, 0, 14.0f}, false},  // out through the outer wall
  };
  for (const Case& c : cases) {
    EXPECT_EQ(world.map->LineOfSight(c.a, c.b), c.clear) << c.a.x << "," << c.a.z << " -> " << c.b.x << "," << c.b.z;
  }
}

TEST(GridMapTest, MalformedRowsAreReportedAndStaySolidAtTheEdges) {
  kittest::World world({"#####", "#..", "#.?.#", "#####"});
  const rl::fps::GridMap& map = *world.map;
  EXPECT_EQ(map.width(), 5);
  // The World constructor clears the log, so these messages can only come from this map.
  EXPECT_TRUE(rl::Log::Contains("row 1 has 3 cells, expected 5"));
  EXPECT_TRUE(rl::Log::Contains("unknown cell '?'"));
  EXPECT_TRUE(map.IsWall(3, 1)) << "the missing end of a short row is wall";
  EXPECT_TRUE(map.IsWall(2, 2)) << "an unknown symbol is a wall";
  EXPECT_FALSE(map.IsWall(1, 2));
  EXPECT_TRUE(map.IsWall(-1, 0));
  EXPECT_TRUE(map.IsWall(0, 99));
}

// The empty world lives in its own block because World sets up process-wide state, and its
// destructor, run late, would unset the second world's preference store.
TEST(GridMapTest, EmptyMapIsSolidAndLegendReplacesSymbols) {
  {
    kittest::World empty(std::vector<std::string>{});
    EXPECT_TRUE(empty.map->IsWall(0, 0));
    EXPECT_TRUE(rl::Log::Contains("no rows"));
  }

  kittest::World world({"###", "#Q#", "###"});
  world.map->legend = {{"Q", "textures/wall_metal", 1.0f, ""}, {"##", "textures/crate", 1.0f, ""}};
  // The legend changes after the map was first built, so the cells must be worked out again.
  world.map->Rebuild();
  EXPECT_TRUE(rl::Log::Contains("legend symbol \"##\""));
  const int q = world.map->CellAt(1, 1);
  // Wall cells hold a texture index plus one and 0 is not a wall, so q must be positive before 1
  // is taken off; otherwise the index would wrap round to a huge number.
  ASSERT_GT(q, 0);
  EXPECT_EQ(world.map->wallTextures()[static_cast<std::size_t>(q - 1)], "textures/wall_metal");
}

}  // namespace
