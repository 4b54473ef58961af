/*
 * Exercises walk planning, waypoint choice and the search for cover on small maps drawn as text
 * rows. Each test builds a Ground, which hands its rows to a grid map and rebuilds it, then passes
 * that map to the planner with points at cell centres. Results come back through reference
 * arguments, so a test checks the returned flag before it reads the path or spot. No state is
 * shared between tests.
 */
#include "kits/squad/SquadGround.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kits/fps/GridMap.h"

namespace {

// A yard with a wall down the middle and two crates.
//   x: 0123456789
std::vector<std::string> Yard() {
  // The row index is z and the column index is x, so the centre of cell (2, 3) is At(2.5f, 3.5f).
  // The long wall fills column 4 from z 2 to 5, leaving gaps at z 1 and z 6 to walk through.
  return {"##########",  // z 0
          "#........#",  // 1
          "#...#....#",  // 2
          "#...#..X.#",  // 3
          "#...#....#",  // 4
          "#...#....#",  // 5
          "#........#",  // 6
          "#.X......#",  // 7
          "#........#",  // 8
          "##########"};
}

struct Ground {
  explicit Ground(std::vector<std::string> rows) {
    map.rows = std::move(rows);
    // Rebuild runs after the rows are in place, so the map works from this drawing before any
    // query.
    map.Rebuild();
  }
  rl::fps::GridMap map;
};

rl::Vec3 At(float x, float z) {
  return {x, 0.0f, z};
}

float Flat(rl::Vec3 a, rl::Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(SquadGroundTest, AWalkGoesRoundWallsAndEndsInTheGoalsCell) {
  Ground g(Yard());
  std::vector<rl::Vec3> path;
  ASSERT_TRUE(rl::squad::PlanWalk(g.map, At(2.5f, 3.5f), At(6.5f, 3.5f), 40, path));
  for (const rl::Vec3& p : path) EXPECT_FALSE(g.map.IsWallAt(p.x, p.z)) << p.x << ", " << p.z;
  EXPECT_GT(path.size(), 5u) << "round the wall, not through it";
  EXPECT_FLOAT_EQ(path.back().x, 6.5f);
  EXPECT_FLOAT_EQ(path.back().z, 3.5f);
  // The next waypoint is in a straight line from where it stands.
  const rl::Vec3 next = rl::squad::NextWaypoint(g.map, At(2.5f, 3.5f), path);
  EXPECT_TRUE(g.map.LineOfSight(At(2.5f, 3.5f), next));

  // Column 4 at z 3 is wall. The path vector still holds the earlier walk, so finding it empty
  // shows that a failed plan clears it.
  EXPECT_FALSE(rl::squad::PlanWalk(g.map, At(2.5f, 3.5f), At(4.5f, 3.5f), 40, path)) << "into a wall";
  EXPECT_TRUE(path.empty());
  // The goal is four columns away in a straight line, so 4 steps could only do if the wall were
  // not there.
  EXPECT_FALSE(rl::squad::PlanWalk(g.map, At(2.5f, 3.5f), At(6.5f, 3.5f), 4, path)) << "too far for the steps";
}

TEST(SquadGroundTest, CoverHidesFromTheThreatAndHasAPlaceToPeekFrom) {
  struct Case {
    const char* what;
    rl::Vec3 me;
    rl::Vec3 threat;
    float flank;
    bool found;
  };
  // The third case has the same positions as the first and adds only the flank angle, so the turn
  // check depends on that angle alone.
  const Case cases[] = {
      {"behind the long wall", At(6.5f, 4.5f), At(2.5f, 4.5f), 0.0f, true},
      {"behind a crate in the open", At(6.5f, 6.5f), At(6.5f, 1.5f), 0.0f, true},
      {"round the threat's side", At(6.5f, 4.5f), At(2.5f, 4.5f), 55.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ground g(Yard());
    rl::squad::CoverQuery q;
    q.threat = c.threat;
    q.nearest = 2.0f;
    q.farthest = 9.0f;
    q.steps = 8;
    q.flankDegrees = c.flank;
    rl::squad::CoverSpot spot;
    ASSERT_EQ(rl::squad::FindCover(g.map, c.me, q, spot), c.found);
    EXPECT_FALSE(g.map.LineOfSight(spot.hide, c.threat)) << "hidden";
    EXPECT_TRUE(g.map.LineOfSight(spot.peek, c.threat)) << "leans out into view";
    EXPECT_LE(Flat(spot.hide, spot.peek), 3.0f) << "a step or two aside";
    ASSERT_FALSE(spot.path.empty());
    EXPECT_FLOAT_EQ(spot.path.back().x, spot.hide.x);
    if (c.flank > 0.0f) {
      // Bearings are taken about the threat, with x as the first argument. In the flank case the
      // offset is (4, 0), which is 90 degrees, so the hiding place must lie at least 55 degrees to
      // either side of that.
      const float a0 = std::atan2(c.me.x - c.threat.x, c.me.z - c.threat.z);
      const float a1 = std::atan2(spot.hide.x - c.threat.x, spot.hide.z - c.threat.z);
      float turn = std::fabs(a1 - a0) / rl::kDegToRad;
      // atan2 wraps at half a turn, so the plain difference can come out too large. Bearings of 90
      // and -100 differ by 190, which is really a turn of 170.
      if (turn > 180.0f) turn = 360.0f - turn;
      EXPECT_GE(turn, c.flank);
    }
  }
}

TEST(SquadGroundTest, NoCoverInAnOpenRoomNorWhereAMateHidesAlready) {
  {
    Ground open({"#######", "#.....#", "#.....#", "#.....#", "#######"});
    rl::squad::CoverQuery q;
    q.threat = At(1.5f, 2.5f);
    rl::squad::CoverSpot spot;
    EXPECT_FALSE(rl::squad::FindCover(open.map, At(5.5f, 2.5f), q, spot));
  }
  Ground g(Yard());
  rl::squad::CoverQuery q;
  q.threat = At(2.5f, 4.5f);
  q.nearest = 2.0f;
  q.farthest = 9.0f;
  rl::squad::CoverSpot first;
  ASSERT_TRUE(rl::squad::FindCover(g.map, At(6.5f, 4.5f), q, first));
  // The query is otherwise unchanged, so only the taken spot can push the second search elsewhere.
  q.taken.push_back(first.hide);
  rl::squad::CoverSpot second;
  ASSERT_TRUE(rl::squad::FindCover(g.map, At(6.5f, 4.5f), q, second));
  EXPECT_GT(Flat(first.hide, second.hide), 1.2f) << "each mate his own spot";
}

}  // namespace
