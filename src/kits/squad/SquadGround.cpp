/*
 * Finds walks and hiding places on the level's grid by flooding outward from the soldier's cell.
 * PlanWalk reads one path out of the flood, and NextWaypoint then shortens it step by step against
 * the walls. FindCover uses the same flood to learn which cells are within reach, throws out those
 * that fail a test, and keeps the cheapest. World points become cells on the way in and cell
 * centres on the way out, at the height of the one who asks.
 */
#include "kits/squad/SquadGround.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "kits/fps/GridMap.h"

namespace rl::squad {
namespace {

struct Cell {
  int c = 0;
  int r = 0;
};

// Floor rather than a plain cast, so that a point just outside the map, at -0.2, falls in cell -1
// and not in cell 0.
Cell CellOf(const fps::GridMap& map, Vec3 world) {
  const Vec2 m = map.ToMap(world);
  return {static_cast<int>(std::floor(m.x)), static_cast<int>(std::floor(m.y))};
}

Vec3 CentreOf(const fps::GridMap& map, Cell cell, float y) {
  return map.ToWorld({static_cast<float>(cell.c) + 0.5f, static_cast<float>(cell.r) + 0.5f}, y);
}

float Flat(Vec3 a, Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// Walk distances over the floor from one cell, up to a number of steps.
class Flood {
 public:
  // A breadth-first search: the queue takes cells in order of distance, so the first visit to a
  // cell is also the shortest way there. The start cell is not tested for a wall, so a soldier
  // pressed into one can still walk out. The member order matters, since steps_ is sized from w_
  // and came_ from steps_.
  Flood(const fps::GridMap& map, Cell from, int maxSteps)
      : map_(map),
        w_(std::max(1, map.width())),
        steps_(static_cast<std::size_t>(w_) * static_cast<std::size_t>(std::max(1, map.height())), -1),
        came_(steps_.size(), -1) {
    if (!Inside(from)) return;
    const int start = Index(from);
    steps_[static_cast<std::size_t>(start)] = 0;
    std::deque<int> todo{start};
    static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!todo.empty()) {
      const int at = todo.front();
      todo.pop_front();
      const int s = steps_[static_cast<std::size_t>(at)];
      // Cells at the limit keep their distance but spread no further.
      if (s >= maxSteps) continue;
      for (const auto& d : kSteps) {
        const Cell n{at % w_ + d[0], at / w_ + d[1]};
        if (!Inside(n) || map.IsWall(n.c, n.r)) continue;
        const auto i = static_cast<std::size_t>(Index(n));
        if (steps_[i] >= 0) continue;
        steps_[i] = s + 1;
        came_[i] = at;
        todo.push_back(Index(n));
      }
    }
  }

  // -1 means out of reach, a wall, or outside the map.
  int Steps(Cell cell) const { return Inside(cell) ? steps_[static_cast<std::size_t>(Index(cell))] : -1; }

  std::vector<Vec3> PathTo(Cell cell, float y) const {
    std::vector<Vec3> path;
    if (Steps(cell) < 0) return path;
    // Follows came_ back to the start, whose own entry is -1 and ends the loop; the cells come out
    // last first, hence the reverse.
    for (int at = Index(cell); at >= 0; at = came_[static_cast<std::size_t>(at)]) {
      path.push_back(CentreOf(map_, {at % w_, at / w_}, y));
    }
    std::reverse(path.begin(), path.end());
    return path;
  }

 private:
  bool Inside(Cell cell) const { return cell.c >= 0 && cell.r >= 0 && cell.c < w_ && cell.r < map_.height(); }
  int Index(Cell cell) const { return cell.r * w_ + cell.c; }

  const fps::GridMap& map_;
  int w_;
  std::vector<int> steps_;
  std::vector<int> came_;
};

// Tests three parallel lines, the middle one and one 0.3 to each side. Going from (0, 0) to (0, 2)
// on the floor, side is (0.3, 0), so the strip is 0.6 wide. The early return keeps the division
// off a near-zero distance.
bool WideOpen(const fps::GridMap& map, Vec3 from, Vec3 to) {
  const float d = Flat(from, to);
  if (d < 1e-3f) return true;
  const Vec3 side{(to.z - from.z) / d * 0.3f, 0.0f, -(to.x - from.x) / d * 0.3f};
  return map.LineOfSight(from, to) && map.LineOfSight(from + side, to + side) &&
         map.LineOfSight(from - side, to - side);
}

bool NextToWall(const fps::GridMap& map, Cell cell) {
  return map.IsWall(cell.c + 1, cell.r) || map.IsWall(cell.c - 1, cell.r) || map.IsWall(cell.c, cell.r + 1) ||
         map.IsWall(cell.c, cell.r - 1);
}

}  // namespace

// When both points share a cell the path holds that one cell, which still counts as a walk.
bool PlanWalk(const fps::GridMap& map, Vec3 from, Vec3 to, int maxSteps, std::vector<Vec3>& path) {
  const Flood flood(map, CellOf(map, from), maxSteps);
  path = flood.PathTo(CellOf(map, to), from.y);
  return !path.empty();
}

Vec3 NextWaypoint(const fps::GridMap& map, Vec3 me, std::vector<Vec3>& path) {
  while (path.size() > 1 && Flat(me, path.front()) < 0.45f) path.erase(path.begin());
  if (path.empty()) return me;
  Vec3 goal = path.front();
  const std::size_t ahead = std::min<std::size_t>(path.size(), 5);
  // Looks at no more than four cells past the front one and does not stop at a blocked one, since
  // a later cell can be in the open again.
  for (std::size_t i = 1; i < ahead; ++i) {
    if (WideOpen(map, me, path[i])) goal = path[i];
  }
  return goal;
}

// Leaves out untouched when nothing fits, so read it only after true. On equal scores the cell met
// first, by row and then column, wins.
bool FindCover(const fps::GridMap& map, Vec3 me, const CoverQuery& query, CoverSpot& out) {
  const Cell home = CellOf(map, me);
  const Flood flood(map, home, query.steps);
  // With nearest 4 and farthest 12 this is 8: a cell 3 steps off at range 10 scores 3 + 1 = 4 and
  // beats one 5 steps off at range 8, which scores 5.
  const float preferred = (query.nearest + query.farthest) * 0.5f;
  const Vec2 mine{me.x - query.threat.x, me.z - query.threat.z};
  const float mineLength = std::max(1e-3f, std::hypot(mine.x, mine.y));
  const float flankCos = std::cos(query.flankDegrees * kDegToRad);
  float best = 1e30f;
  bool found = false;
  for (int r = home.r - query.steps; r <= home.r + query.steps; ++r) {
    for (int c = home.c - query.steps; c <= home.c + query.steps; ++c) {
      const Cell cell{c, r};
      const int steps = flood.Steps(cell);
      if (steps < 0 || !NextToWall(map, cell)) continue;
      const Vec3 hide = CentreOf(map, cell, me.y);
      const float range = Flat(hide, query.threat);
      if (range < query.nearest || range > query.farthest || map.LineOfSight(hide, query.threat)) continue;
      if (query.flankDegrees > 0.0f) {
        // The cosine of the angle at the threat between the soldier's present place and the cell.
        // For 60 flank degrees the limit is 0.5, and a larger cosine means too small a turn.
        const float cosine = ((hide.x - query.threat.x) * mine.x + (hide.z - query.threat.z) * mine.y) /
                             (std::max(range, 1e-3f) * mineLength);
        if (cosine > flankCos) continue;
      }
      bool free = true;
      for (const Vec3& t : query.taken) free = free && Flat(t, hide) > 1.2f;
      if (!free) continue;
      // A step or two aside that shows the threat: where it leans out to fire.
      bool peeks = false;
      Vec3 peek;
      // Near cells are tried before far ones and straight ones before diagonals. The way from hide
      // to peek must be clear too, as the soldier steps straight across.
      for (int reach = 1; reach <= 2 && !peeks; ++reach) {
        static constexpr int kAround[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
        for (const auto& d : kAround) {
          const Cell p{c + d[0] * reach, r + d[1] * reach};
          if (map.IsWall(p.c, p.r)) continue;
          const Vec3 at = CentreOf(map, p, me.y);
          if (map.LineOfSight(hide, at) && map.LineOfSight(at, query.threat)) {
            peek = at;
            peeks = true;
            break;
          }
        }
      }
      if (!peeks) continue;
      const float score = static_cast<float>(steps) + 0.5f * std::fabs(range - preferred);
      if (score < best) {
        best = score;
        out.hide = hide;
        out.peek = peek;
        out.path = flood.PathTo(cell, me.y);
        found = true;
      }
    }
  }
  return found;
}

}  // namespace rl::squad
