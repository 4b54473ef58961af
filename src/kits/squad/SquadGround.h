#pragma once

// How a soldier reads the ground of its level's GridMap: the walk to a point
// round the walls, and a place to fight from: a cell the threat cannot see,
// beside a wall or crate, with a cell next to it from which the threat is in
// sight (where it peeks out to shoot).
//
//   std::vector<rl::Vec3> path;
//   if (rl::squad::PlanWalk(map, me, goal, 40, path)) step toward rl::squad::NextWaypoint(map, me, path);
//
//   rl::squad::CoverQuery q{.threat = player, .nearest = 4, .farthest = 12, .steps = 6};
//   rl::squad::CoverSpot spot;
//   if (rl::squad::FindCover(map, me, q, spot)) walk to spot.hide, then step to spot.peek and fire.

#include <vector>

#include "engine/core/Math.h"

namespace rl::fps {
class GridMap;
}

namespace rl::squad {

// The cells from `from` to `to` (cell centres, `to`'s cell last), round walls, at most
// `maxSteps` steps long. False, with `path` empty, when no such walk exists.
bool PlanWalk(const fps::GridMap& map, Vec3 from, Vec3 to, int maxSteps, std::vector<Vec3>& path);

// The farthest of the next few cells of `path` that lies in a straight, body-wide line
// from `me`; drops the cells already reached. `me` itself when the path is done.
Vec3 NextWaypoint(const fps::GridMap& map, Vec3 me, std::vector<Vec3>& path);

struct CoverQuery {
  Vec3 threat;           // who it hides from
  float nearest = 3.0f;  // from the threat, world units
  float farthest = 14.0f;
  int steps = 6;  // the walk to it, at most
  // When set, only spots whose bearing from the threat turns at least this many
  // degrees away from where the soldier stands now: a way round the threat's side.
  float flankDegrees = 0.0f;
  std::vector<Vec3> taken;  // spots squad mates hold already
};

struct CoverSpot {
  Vec3 hide;               // out of the threat's sight
  Vec3 peek;               // the threat in sight
  std::vector<Vec3> path;  // the walk from where the search began to `hide`
};

bool FindCover(const fps::GridMap& map, Vec3 me, const CoverQuery& query, CoverSpot& out);

}  // namespace rl::squad
