/*
 * Bakes a top-down picture of how open the floor is, one byte per texel, with 255 for open ground.
 * Map cells and then low scenery vertices mark a grid with how much they block; two blurs of that
 * grid, one tight and one wide, are mixed and inverted into the stored values. The grid reaches
 * past the map by a fixed padding. A map without columns or rows yields an empty result.
 */
#include "view/LevelOcclusion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kits/fps/GridMap.h"

namespace rl::view {
namespace {

constexpr float kMostTexelsPerUnit = 4.0f;
constexpr int kLargestSide = 1024;  // texels; a map this large is drawn a little coarser
constexpr float kPadding = 2.0f;    // units of open floor round the map, so the edge fades out

// A box blur of `radius` texels along rows then columns, with running sums.
std::vector<float> Blur(const std::vector<float>& in, int w, int h, int radius) {
  // `in` must hold w times h values, with both sizes above zero. Past an edge the nearest value is
  // repeated, so the divisor is the same everywhere.
  std::vector<float> across(in.size());
  std::vector<float> out(in.size());
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  const auto at = [](int i, int n) { return std::clamp(i, 0, n - 1); };
  for (int y = 0; y < h; ++y) {
    const float* row = &in[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
    float sum = 0.0f;
    for (int i = -radius; i <= radius; ++i) sum += row[at(i, w)];
    for (int x = 0; x < w; ++x) {
      across[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = sum * scale;
      // Slides the window one texel by adding the value that enters and removing the one that
      // leaves, so the cost does not grow with the radius. With radius 1 on the row 0, 0, 3 the
      // sum goes from 0 at the first texel to 3 at the second, which stores 1.
      sum += row[at(x + radius + 1, w)] - row[at(x - radius, w)];
    }
  }
  for (int x = 0; x < w; ++x) {
    // Reads the finished row pass, not the input, so the two passes together average over a
    // square.
    const auto cell = [&](int y) {
      return across[static_cast<std::size_t>(at(y, h)) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
    };
    float sum = 0.0f;
    for (int i = -radius; i <= radius; ++i) sum += cell(i);
    for (int y = 0; y < h; ++y) {
      out[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = sum * scale;
      sum += cell(y + radius + 1) - cell(y - radius);
    }
  }
  return out;
}

}  // namespace

gfx::LevelMesh::Occlusion BakeOcclusion(const fps::GridMap& map, const gfx::LevelMesh& mesh) {
  gfx::LevelMesh::Occlusion o;
  const int cols = map.width();
  const int rows = map.height();
  if (cols <= 0 || rows <= 0) return o;
  const Vec3 corner = map.ToWorld({0.0f, 0.0f});
  const float floor = corner.y;
  const float side = static_cast<float>(std::max(cols, rows)) + 2.0f * kPadding;
  // Full detail holds until the padded side passes 256 units; a map 508 cells long is 512 with
  // padding and gets 2 texels per unit.
  o.texelsPerUnit = std::min(kMostTexelsPerUnit, static_cast<float>(kLargestSide) / side);
  const float tpu = o.texelsPerUnit;
  o.width = std::max(1, static_cast<int>(std::ceil((static_cast<float>(cols) + 2.0f * kPadding) * tpu)));
  o.height = std::max(1, static_cast<int>(std::ceil((static_cast<float>(rows) + 2.0f * kPadding) * tpu)));
  // The second component is world z, which is why `texel` subtracts `origin.y` from it.
  o.origin = glm::vec2(corner.x - kPadding, corner.z - kPadding);
  const int w = o.width;
  const int h = o.height;
  // What stands on each texel, 0 (open) to 1 (a wall taller than a man); low walls and props less.
  std::vector<float> solid(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0.0f);
  const auto texel = [&](float worldX, float worldZ) -> float* {
    const int x = static_cast<int>(std::floor((worldX - o.origin.x) * tpu));
    const int y = static_cast<int>(std::floor((worldZ - o.origin.y) * tpu));
    // Points off the grid give null, and callers skip them; scenery may well stand beyond the
    // padding.
    if (x < 0 || y < 0 || x >= w || y >= h) return nullptr;
    return &solid[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
  };
  const float step = 1.0f / tpu;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const int cell = map.CellAt(c, r);
      if (cell == 0) continue;
      const fps::WallKind& kind = map.KindOf(cell);
      // Hidden cells count in full whatever their height. A block 0.6 high weighs 0.5, one 0.3
      // high is raised to 0.35, and from 1.2 up it is 1.
      const float weight = kind.hidden ? 1.0f : kind.IsBlock() ? std::clamp(kind.height / 1.2f, 0.35f, 1.0f) : 0.7f;
      // Samples sit half a step in, away from texel borders where rounding could pick the
      // neighbour; at 4 texels per unit a cell takes 16 of them.
      for (float z = step * 0.5f; z < 1.0f; z += step) {
        for (float x = step * 0.5f; x < 1.0f; x += step) {
          // Taking the larger value makes overlaps independent of order and keeps the grid within
          // 0 to 1.
          if (float* t = texel(corner.x + static_cast<float>(c) + x, corner.z + static_cast<float>(r) + z))
            *t = std::max(*t, weight);
        }
      }
    }
  }
  // Props that only show (scenery) darken the floor under their low parts.
  for (const gfx::LevelMesh::Batch& b : mesh.scenery) {
    for (const gfx::MeshVertex& v : b.mesh.vertices) {
      // Parts higher than this cast no shade here, so a raised canopy does not darken the ground
      // below it.
      if (v.position.y - floor > 0.6f) continue;
      if (float* t = texel(v.position.x, v.position.z)) *t = std::max(*t, 0.6f);
    }
  }
  // Near walls darken sharply, the room round a spot gently.
  const int nearRadius = std::max(1, static_cast<int>(std::lround(0.5f * tpu)));
  const int farRadius = std::max(2, static_cast<int>(std::lround(1.25f * tpu)));
  const std::vector<float> nearBy = Blur(solid, w, h, nearRadius);
  const std::vector<float> around = Blur(solid, w, h, farRadius);
  o.values.resize(solid.size());
  for (std::size_t i = 0; i < solid.size(); ++i) {
    const float shut = 0.55f * nearBy[i] + 0.45f * around[i];
    // The cap leaves even a fully enclosed spot a fifth of its light, stored as 51.
    const float open = 1.0f - std::min(0.8f, shut * 1.4f);
    o.values[i] = static_cast<std::uint8_t>(std::lround(open * 255.0f));
  }
  return o;
}

}  // namespace rl::view
