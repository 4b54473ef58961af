/*
 * Turns a text map into a grid of cell numbers and answers movement, ray, sight and cover queries
 * on it. EnsureBuilt merges the built-in and legend symbols into one table, then stores 0 for
 * floor or 1 plus the table index, so a cell's number also picks its entry in `kinds_`. Cells
 * outside the grid read as number 1, a wall. One cell is one world unit, and ToMap removes the
 * object's position but not its rotation or scale. The grid is cached, so edits to `rows` or
 * `legend` need Rebuild.
 */
#include "kits/fps/GridMap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace rl::fps {
namespace {

struct BuiltIn {
  char symbol;
  const char* texture;
  const char* material;
};
// The first entry becomes cell number 1, which unknown symbols and everything outside the map also
// use, so '#' must stay first.
constexpr BuiltIn kBuiltIns[] = {
    {'#', "textures/wall_brick", "stone"}, {'C', "textures/wall_concrete", "stone"},
    {'M', "textures/wall_metal", "metal"}, {'W', "textures/wall_wood", "wood"},
    {'R', "textures/wall_rock", "stone"},  {'X', "textures/crate", "wood"},
};

// Enabled maps, most recent last; a level scene holds one per level.
std::vector<GridMap*>& EnabledMaps() {
  static std::vector<GridMap*> maps;
  return maps;
}

// Also decides which symbols in `roofs` leave a cell open.
bool IsFloorChar(char c) {
  return c == '.' || c == ' ';
}

// Goes as far along one axis as is free, to within a hair of the wall.
template <class Blocked>
float Advance(float from, float step, Blocked blocked) {
  // Looks only at the end point, so the caller must keep steps short enough not to skip a wall.
  if (!blocked(from + step)) return from + step;
  float lo = 0.0f;
  float hi = 1.0f;
  // Six halvings narrow the gap to 1/64 of the step. `lo` is the last free fraction and starts at
  // 0, so the starting point must be free. With the wall at 0.7 of the step, the result is 0.6875.
  for (int i = 0; i < 6; ++i) {
    const float mid = (lo + hi) * 0.5f;
    if (blocked(from + step * mid)) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  return from + step * lo;
}

}  // namespace

void GridMap::Reflect(FieldVisitor& v) {
  Field(v, "rows", rows);
  Field(v, "legend", legend);
  Field(v, "floorColor", floorColor);
  Field(v, "ceilingColor", ceilingColor);
  Field(v, "floorTexture", floorTexture);
  Field(v, "ceilingTexture", ceilingTexture);
  Field(v, "fogColor", fogColor);
  Field(v, "fogDistance", fogDistance);
  Field(v, "roofs", roofs);
  Field(v, "ceilingHeight", ceilingHeight);
  Field(v, "skyTopColor", skyTopColor);
  Field(v, "skyHorizonColor", skyHorizonColor);
  Field(v, "sunYaw", sunYaw);
  Field(v, "sunElevation", sunElevation);
  Field(v, "sunColor", sunColor);
  Field(v, "scenery", scenery);
  Field(v, "floorMargin", floorMargin);
  Field(v, "weather", weather);
}

void GridMap::Validate(std::vector<std::string>& problems) const {
  const auto checkLines = [&](const std::vector<std::string>& lines, const char* field) {
    // Each field reports its first problem and stops, so one oversized map does not flood the
    // list.
    if (lines.size() > kMaxSide) {
      problems.push_back(std::string(field) + ": " + std::to_string(lines.size()) + " rows, at most " +
                         std::to_string(kMaxSide));
      return;
    }
    for (std::size_t r = 0; r < lines.size(); ++r) {
      if (lines[r].size() > kMaxSide) {
        problems.push_back(std::string(field) + "/" + std::to_string(r) + ": " + std::to_string(lines[r].size()) +
                           " cells, at most " + std::to_string(kMaxSide) + " a row");
        return;
      }
    }
  };
  checkLines(rows, "rows");
  checkLines(roofs, "roofs");
}

void GridMap::Awake() {
  // Forces a fresh build even if a query already filled the cache.
  Rebuild();
}

// Reads `rows` directly, without the cache, yet agrees with the built grid: a cell missing from a
// short row is a wall here too.
bool GridMap::IsWallAuthored(int column, int row) const {
  if (column < 0 || row < 0 || static_cast<std::size_t>(row) >= rows.size()) return true;
  const std::string& line = rows[static_cast<std::size_t>(row)];
  return static_cast<std::size_t>(column) >= line.size() || !IsFloorChar(line[static_cast<std::size_t>(column)]);
}

void GridMap::OnEnable() {
  auto& maps = EnabledMaps();
  // Removing first avoids a duplicate and moves a map that is enabled again to the end, where
  // Active looks first.
  maps.erase(std::remove(maps.begin(), maps.end(), this), maps.end());
  maps.push_back(this);
}

void GridMap::OnDisable() {
  auto& maps = EnabledMaps();
  maps.erase(std::remove(maps.begin(), maps.end(), this), maps.end());
}

GridMap* GridMap::Active() {
  auto& maps = EnabledMaps();
  // Searches from the newest, so disabling a map hands control back to the one enabled before it.
  for (auto it = maps.rbegin(); it != maps.rend(); ++it) {
    if (!(*it)->IsDestroyed() && (*it)->isActiveAndEnabled()) return *it;
  }
  return nullptr;
}

void GridMap::Rebuild() {
  built_ = false;
  EnsureBuilt();
}

// Const because the queries trigger it; it changes only cached data.
void GridMap::EnsureBuilt() const {
  if (built_) return;
  built_ = true;
  const std::string who = gameObject() != nullptr ? gameObject()->name() : std::string("(unplaced)");

  // Kind table: built-ins, then the legend adds or replaces symbols.
  std::vector<std::pair<char, WallKind>> table;
  for (const BuiltIn& b : kBuiltIns)
    table.emplace_back(b.symbol, WallKind{b.texture, 1.0f, b.material, {}, false, 0.0f});
  for (const CellLegend& entry : legend) {
    if (entry.symbol.size() != 1 || IsFloorChar(entry.symbol[0])) {
      Log::Write("GridMap " + who + ": legend symbol \"" + entry.symbol +
                 "\" must be one character other than '.' or ' '; ignored");
      continue;
    }
    auto it = std::find_if(table.begin(), table.end(), [&](const auto& p) { return p.first == entry.symbol[0]; });
    WallKind kind{entry.texture, entry.height, entry.material, entry.model, entry.hidden, entry.yaw};
    // Written as a negated range so that a NaN height also fails and becomes 1.
    if (!(kind.height > 0.05f && kind.height <= 20.0f)) {
      Log::Write("GridMap " + who + ": legend symbol \"" + entry.symbol + "\" has height " +
                 std::to_string(entry.height) + ", expected more than 0.05 and at most 20; using 1");
      kind.height = 1.0f;
    }
    // An entry that names no material inherits that of the symbol it replaces, so restyling 'M'
    // keeps it metal.
    if (kind.material.empty()) kind.material = it != table.end() ? it->second.material : "stone";
    // Replacing in place keeps the symbol's number, and the last of several entries for one symbol
    // wins.
    if (it != table.end()) {
      it->second = kind;
    } else {
      table.emplace_back(entry.symbol[0], kind);
    }
  }
  textures_.clear();
  // Slot 0 stands for floor so that cell numbers index `kinds_` directly. `textures_` has no such
  // slot: 'M', the third built-in, is cell 3, with its kind at 3 and its texture at 2.
  kinds_.assign(1, WallKind{});
  for (const auto& p : table) {
    textures_.push_back(p.second.texture);
    kinds_.push_back(p.second);
  }

  width_ = 0;
  for (const std::string& row : rows) width_ = std::max(width_, static_cast<int>(row.size()));
  height_ = static_cast<int>(rows.size());
  // Rows that are all empty count as no rows, so width and height reach zero together.
  if (height_ > 0 && width_ == 0) height_ = 0;
  if (height_ == 0) Log::Write("GridMap " + who + ": no rows; the whole map is solid");
  // Starts as solid wall, which is what fills the end of a short row.
  cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 1);

  bool raggedReported = false;
  int unknownReported = 0;
  for (int r = 0; r < height_; ++r) {
    const std::string& row = rows[static_cast<std::size_t>(r)];
    if (static_cast<int>(row.size()) != width_ && !raggedReported) {
      Log::Write("GridMap " + who + ": row " + std::to_string(r) + " has " + std::to_string(row.size()) +
                 " cells, expected " + std::to_string(width_) + "; the missing cells are walls");
      raggedReported = true;
    }
    for (int c = 0; c < static_cast<int>(row.size()); ++c) {
      const char ch = row[static_cast<std::size_t>(c)];
      std::uint8_t value = 0;
      if (!IsFloorChar(ch)) {
        auto it = std::find_if(table.begin(), table.end(), [&](const auto& p) { return p.first == ch; });
        if (it != table.end()) {
          // 'W' sits at index 3 and becomes 4. Symbols are single characters and two of them mean
          // floor, so at most 254 kinds exist and the number fits in a byte.
          value = static_cast<std::uint8_t>(1 + (it - table.begin()));
        } else {
          value = 1;
          // Logs the first three unknown cells only; later ones become walls silently.
          if (unknownReported++ < 3) {
            Log::Write("GridMap " + who + ": row " + std::to_string(r) + " column " + std::to_string(c) +
                       ": unknown cell '" + std::string(1, ch) + "', drawn as a brick wall");
          }
        }
      }
      cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(c)] = value;
    }
  }
}

int GridMap::width() const {
  EnsureBuilt();
  return width_;
}

int GridMap::height() const {
  EnsureBuilt();
  return height_;
}

int GridMap::CellAt(int column, int row) const {
  EnsureBuilt();
  if (column < 0 || row < 0 || column >= width_ || row >= height_) return 1;
  return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(column)];
}

bool GridMap::IsWallAt(float worldX, float worldZ) const {
  const Vec2 m = ToMap({worldX, 0.0f, worldZ});
  // Floor, not a plain cast: -0.5 must land in column -1, outside the map, while a cast would give
  // column 0.
  return IsWall(static_cast<int>(std::floor(m.x)), static_cast<int>(std::floor(m.y)));
}

const std::vector<std::string>& GridMap::wallTextures() const {
  EnsureBuilt();
  return textures_;
}

const WallKind& GridMap::KindOf(int cell) const {
  EnsureBuilt();
  // Floor and numbers out of range fall back to kind 1, which the built-ins guarantee to exist.
  const std::size_t index =
      cell > 0 && static_cast<std::size_t>(cell) < kinds_.size() ? static_cast<std::size_t>(cell) : 1;
  return kinds_[index];
}

bool GridMap::HasRoof(int column, int row) const {
  // The default is the reverse of the walls': a cell missing from `roofs` is open.
  if (row < 0 || column < 0 || row >= static_cast<int>(roofs.size())) return false;
  const std::string& line = roofs[static_cast<std::size_t>(row)];
  return column < static_cast<int>(line.size()) && !IsFloorChar(line[static_cast<std::size_t>(column)]);
}

Vec2 GridMap::ToMap(Vec3 world) const {
  const Vec3 origin = gameObject() != nullptr ? gameObject()->WorldPosition() : Vec3{};
  return {world.x - origin.x, world.z - origin.z};
}

Vec3 GridMap::ToWorld(Vec2 map, float y) const {
  const Vec3 origin = gameObject() != nullptr ? gameObject()->WorldPosition() : Vec3{};
  // `y` is used as given, without the map's own height.
  return {map.x + origin.x, y, map.y + origin.z};
}

Vec3 GridMap::MoveCircle(Vec3 from, Vec2 delta, float radius) const {
  // Axis by axis, so a blocked axis slides along the wall instead of sticking.
  const auto blocked = [&](float x, float z) {
    const Vec2 m = ToMap({x, 0.0f, z});
    // Only cells under the circle's bounding square can touch it.
    const int c0 = static_cast<int>(std::floor(m.x - radius));
    const int c1 = static_cast<int>(std::floor(m.x + radius));
    const int r0 = static_cast<int>(std::floor(m.y - radius));
    const int r1 = static_cast<int>(std::floor(m.y + radius));
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) {
        if (!IsWall(c, r)) continue;
        // The nearest point of the cell to the centre. With radius 0.25 and the centre at x 2.8, a
        // wall in column 3 of the same row is 0.2 away and blocks.
        const float nx = Clamp(m.x, static_cast<float>(c), static_cast<float>(c + 1));
        const float nz = Clamp(m.y, static_cast<float>(r), static_cast<float>(r + 1));
        const float dx = m.x - nx;
        const float dz = m.y - nz;
        // Strictly less, so a circle just touching a wall is still free.
        if (dx * dx + dz * dz < radius * radius) return true;
      }
    }
    return false;
  };
  // Long moves are split so a fast step cannot jump through a thin wall.
  const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
  // Sub-steps are at most half the radius: a move of 0.3 with radius 0.25 gives ceil(0.3 / 0.125)
  // = 3. The 0.05 floor avoids dividing by a zero radius.
  const int steps = std::max(1, static_cast<int>(std::ceil(length / std::max(0.05f, radius * 0.5f))));
  Vec3 at = from;
  // Judged once for the whole call. Advance cannot be used from such a start, because it assumes
  // the starting point is free.
  const bool startStuck = blocked(at.x, at.z);
  for (int i = 0; i < steps; ++i) {
    const float sx = delta.x / static_cast<float>(steps);
    const float sz = delta.y / static_cast<float>(steps);
    // Something already overlapping a wall may still move, so it can get out.
    if (startStuck) {
      at.x += sx;
      at.z += sz;
      continue;
    }
    at.x = Advance(at.x, sx, [&](float x) { return blocked(x, at.z); });
    // Uses the x just reached, so corners are tested from the real position.
    at.z = Advance(at.z, sz, [&](float z) { return blocked(at.x, z); });
  }
  return at;
}

// Walks the grid from boundary to boundary. `from` is in map units, and `dir` must have length 1
// for distances to come out in cells.
GridMap::RayHit GridMap::CastRay(Vec2 from, Vec2 dir, float maxDistance) const {
  EnsureBuilt();
  RayHit result;
  int cx = static_cast<int>(std::floor(from.x));
  int cz = static_cast<int>(std::floor(from.y));
  const float inf = 1e30f;
  // Ray length needed to cross one cell on each axis: 0.6 along x gives 1.667. An axis the ray
  // does not move on gets a huge value, so its boundary is never the nearer one.
  const float ddx = dir.x != 0.0f ? std::fabs(1.0f / dir.x) : inf;
  const float ddz = dir.y != 0.0f ? std::fabs(1.0f / dir.y) : inf;
  const int stepX = dir.x < 0.0f ? -1 : 1;
  const int stepZ = dir.y < 0.0f ? -1 : 1;
  // Length to the first boundary: starting at x 2.25 with direction 0.6, it is 0.75 * 1.667 =
  // 1.25.
  float sideX = dir.x < 0.0f ? (from.x - static_cast<float>(cx)) * ddx : (static_cast<float>(cx + 1) - from.x) * ddx;
  float sideZ = dir.y < 0.0f ? (from.y - static_cast<float>(cz)) * ddz : (static_cast<float>(cz + 1) - from.y) * ddz;
  // A ray that starts inside a wall hits at once and leaves distance, side and along at their
  // defaults.
  if (IsWall(cx, cz)) {
    result.hit = true;
    result.cell = CellAt(cx, cz);
    return result;
  }
  // Bound the walk so a ray that leaves a huge empty map still ends.
  const int maxSteps = width_ + height_ + 4;
  for (int i = 0; i < maxSteps; ++i) {
    float t = 0.0f;
    int side = 0;
    // Crosses the nearer boundary; a tie at an exact corner crosses z first.
    if (sideX < sideZ) {
      t = sideX;
      sideX += ddx;
      cx += stepX;
      side = 0;
    } else {
      t = sideZ;
      sideZ += ddz;
      cz += stepZ;
      side = 1;
    }
    if (t > maxDistance) break;
    if (IsWall(cx, cz)) {
      result.hit = true;
      result.distance = t;
      result.cell = CellAt(cx, cz);
      result.side = side;
      // The coordinate that runs along the struck face, reduced to its fraction: a hit on an x
      // side at z 3.4 gives 0.4.
      const float along = side == 0 ? from.y + t * dir.y : from.x + t * dir.x;
      result.along = along - std::floor(along);
      return result;
    }
  }
  // A miss reports the full range as its distance.
  result.distance = maxDistance;
  return result;
}

bool GridMap::LineOfSight(Vec3 a, Vec3 b) const {
  const Vec2 ma = ToMap(a);
  const Vec2 mb = ToMap(b);
  const float dx = mb.x - ma.x;
  const float dz = mb.y - ma.y;
  const float length = std::sqrt(dx * dx + dz * dz);
  // Two points at the same spot give no direction to normalize, so only their own cell is tested.
  if (length < 1e-5f) return !IsWall(static_cast<int>(std::floor(ma.x)), static_cast<int>(std::floor(ma.y)));
  // Heights play no part, so even a low wall blocks sight.
  const RayHit hit = CastRay(ma, {dx / length, dz / length}, length);
  return !hit.hit;
}

bool GridMap::FindCoverNear(Vec3 near, int searchRadius, Vec3& out) const {
  const Vec2 m = ToMap(near);
  const int c0 = static_cast<int>(std::floor(m.x));
  const int r0 = static_cast<int>(std::floor(m.y));
  float best = 1e30f;
  bool found = false;
  for (int r = r0 - searchRadius; r <= r0 + searchRadius; ++r) {
    for (int c = c0 - searchRadius; c <= c0 + searchRadius; ++c) {
      if (IsWall(c, r)) continue;
      // Cover is an open cell with a wall on at least one of its four sides; diagonal walls do not
      // count.
      if (!IsWall(c + 1, r) && !IsWall(c - 1, r) && !IsWall(c, r + 1) && !IsWall(c, r - 1)) continue;
      const float cx = static_cast<float>(c) + 0.5f;
      const float cz = static_cast<float>(r) + 0.5f;
      const float d = (cx - m.x) * (cx - m.x) + (cz - m.y) * (cz - m.y);
      // Compares squared distances in a straight line, not along a path. A tie keeps the cell
      // found first, and `out` stays untouched when nothing is found.
      if (d < best) {
        best = d;
        out = ToWorld({cx, cz}, near.y);
        found = true;
      }
    }
  }
  return found;
}

}  // namespace rl::fps
