/*
 * Turns a grid map into static geometry: wall batches, one floor quad and ceiling tiles. Build
 * walks the cells and emits a side face only where the neighbour is lower, then adds tops, floor,
 * ceiling and bounds. Positions grow from the world corner of cell (0, 0), with columns along x
 * and rows along z, one unit per cell.
 */
#include "platform/gfx/LevelMesh.h"

#include <algorithm>
#include <map>

#include "platform/fpskit/GridMap.h"

namespace rl::gfx {
namespace {

// How far the floor runs past the map, so the ground meets the horizon.
constexpr float kFloorMargin = 60.0f;

// Cell value 0 is open floor and has height 0. The coordinates are not checked here; the caller
// skips neighbours outside the map.
float HeightAt(const fps::GridMap& map, int column, int row) {
  const int cell = map.CellAt(column, row);
  return cell == 0 ? 0.0f : map.KindOf(cell).height;
}

glm::vec4 Plain(Color32 c) {
  const Color f = c.ToColor();
  return {f.r, f.g, f.b, 1.0f};
}

}  // namespace

LevelMesh LevelMesh::Build(const fps::GridMap& map) {
  LevelMesh out;
  const glm::vec3 origin = [&] {
    const Vec3 o = map.ToWorld({0.0f, 0.0f});
    return glm::vec3(o.x, o.y, o.z);
  }();
  const int w = map.width();
  const int h = map.height();
  std::map<int, std::size_t> batchOf;  // cell value -> wall batch
  float tallest = 0.0f;
  struct Side {
    int dc, dr;
    glm::vec3 normal;
  };
  // x is the column, z the row; each face is seen from the neighbour it faces.
  const Side sides[4] = {{1, 0, {1, 0, 0}}, {-1, 0, {-1, 0, 0}}, {0, 1, {0, 0, 1}}, {0, -1, {0, 0, -1}}};
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      const int cell = map.CellAt(c, r);
      if (cell == 0) continue;
      const fps::WallKind& kind = map.KindOf(cell);
      // The current size is the new batch's index, made true by the push_back right after. Batches
      // go by cell value, so two values with the same texture stay apart.
      auto [it, added] = batchOf.emplace(cell, out.walls.size());
      if (added) out.walls.push_back({kind.texture, kind.material, {}});
      MeshData& mesh = out.walls[it->second].mesh;
      const float top = kind.height;
      tallest = std::max(tallest, top);
      const glm::vec3 cellMin = origin + glm::vec3(static_cast<float>(c), 0.0f, static_cast<float>(r));
      bool seen = false;
      for (const Side& s : sides) {
        const int nc = c + s.dc;
        const int nr = r + s.dr;
        // No face is built towards the outside of the map.
        if (nc < 0 || nr < 0 || nc >= w || nr >= h) continue;
        const float below = HeightAt(map, nc, nr);
        // A wall 1.0 high next to one 0.4 high gets a face from 0.4 to 1.0, passed on as 1 by 0.6.
        // Equal heights give no face.
        if (below >= top) continue;
        seen = true;
        // The face's two bottom corners, left then right as seen from outside.
        const glm::vec3 centre = cellMin + glm::vec3(0.5f, 0.0f, 0.5f) + s.normal * 0.5f;
        const glm::vec3 along(-s.normal.z, 0.0f, s.normal.x);
        const glm::vec3 left = centre + along * 0.5f;
        const glm::vec3 right = centre - along * 0.5f;
        const glm::vec3 corners[4] = {left + glm::vec3(0, top, 0), right + glm::vec3(0, top, 0),
                                      right + glm::vec3(0, below, 0), left + glm::vec3(0, below, 0)};
        mesh.AddQuad(corners, s.normal, {1.0f, top - below});
      }
      // A cell whose neighbours in the map are all as tall or taller gets no top either.
      if (seen) {
        const glm::vec3 corners[4] = {cellMin + glm::vec3(0, top, 0), cellMin + glm::vec3(1, top, 0),
                                      cellMin + glm::vec3(1, top, 1), cellMin + glm::vec3(0, top, 1)};
        mesh.AddQuad(corners, {0, 1, 0}, {1.0f, 1.0f});
      }
    }
  }
  const glm::vec3 lo = origin - glm::vec3(kFloorMargin, 0.0f, kFloorMargin);
  const glm::vec3 hi =
      origin + glm::vec3(static_cast<float>(w) + kFloorMargin, 0.0f, static_cast<float>(h) + kFloorMargin);
  // For a 20 by 10 map the quad is 140 by 130. It is built at y = 0 and then moved to the origin's
  // height.
  const glm::vec3 floorCorners[4] = {{lo.x, 0.0f, lo.z}, {hi.x, 0.0f, lo.z}, {hi.x, 0.0f, hi.z}, {lo.x, 0.0f, hi.z}};
  out.floor.texture = map.floorTexture;
  out.floor.mesh.AddQuad(floorCorners, {0, 1, 0}, {hi.x - lo.x, hi.z - lo.z},
                         map.floorTexture.empty() ? Plain(map.floorColor) : glm::vec4(1.0f));
  for (auto& v : out.floor.mesh.vertices) v.position.y = origin.y;
  out.ceiling.texture = map.ceilingTexture;
  const glm::vec4 ceilingColor = map.ceilingTexture.empty() ? Plain(map.ceilingColor) : glm::vec4(1.0f);
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      // Only open cells under a roof get a tile.
      if (map.CellAt(c, r) != 0 || !map.HasRoof(c, r)) continue;
      const glm::vec3 m = origin + glm::vec3(static_cast<float>(c), map.ceilingHeight, static_cast<float>(r));
      const glm::vec3 corners[4] = {m, m + glm::vec3(0, 0, 1), m + glm::vec3(1, 0, 1), m + glm::vec3(1, 0, 0)};
      out.ceiling.mesh.AddQuad(corners, {0, -1, 0}, {1.0f, 1.0f}, ceilingColor);
    }
  }
  // The bounds leave out the floor's margin, but count ceilingHeight even where no cell has a
  // roof.
  out.boundsMin = origin;
  out.boundsMax =
      origin + glm::vec3(static_cast<float>(w), std::max(tallest, map.ceilingHeight), static_cast<float>(h));
  return out;
}

std::size_t LevelMesh::triangleCount() const {
  std::size_t n = floor.mesh.triangleCount() + ceiling.mesh.triangleCount();
  for (const Batch& b : walls) n += b.mesh.triangleCount();
  return n;
}

}  // namespace rl::gfx
