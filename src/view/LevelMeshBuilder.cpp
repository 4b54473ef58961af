/*
 * Turns a grid map into the meshes that draw it. Wall cells become quads wherever a block rises
 * above its neighbour, gathered by cell value; models are baked to coloured triangles once per
 * name, then copied to their places and merged by material. Floor, ceiling and bounds follow, and
 * the occlusion bake comes last because it reads the finished scenery batches. The lookup tables
 * live for a single build, so nothing carries over between levels.
 */
#include "view/LevelMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Assets.h"
#include "kits/fps/GridMap.h"
#include "model/GlbLoader.h"
#include "model/ModelLibrary.h"
#include "view/LevelOcclusion.h"

namespace rl::view {

using gfx::LevelMesh;
using gfx::MeshData;
using gfx::MeshVertex;
namespace {

// How far the floor may run past the map.
constexpr float kMostFloorMargin = 400.0f;

// How tall the block is that would hide a neighbour's face; models and hidden cells hide none.
float HeightAt(const fps::GridMap& map, int column, int row) {
  // The caller must keep column and row inside the map; BuildLevelMesh tests them before it asks.
  const int cell = map.CellAt(column, row);
  if (cell == 0) return 0.0f;
  const fps::WallKind& kind = map.KindOf(cell);
  return kind.IsBlock() ? kind.height : 0.0f;
}

// A model's triangles in its own space, each vertex coloured by the picture under it.
MeshData Bake(const std::string& name) {
  // Held to the end of the function, since `source` points into this model unless the reread copy
  // takes over.
  std::shared_ptr<model::Model> shared = model::ModelLibrary::Get(name);
  const model::Model* source = shared.get();
  // The GPU copy of a model frees its pictures: read them again for the colours.
  std::optional<model::Model> reread;
  // One emptied picture is enough to reread the whole file. If that fails, the shared model stays
  // in use and the parts with emptied pictures keep their plain base colour.
  for (const model::Texture& t : source->textures) {
    if (t.rgba.empty() && !source->placeholder) {
      std::string problem;
      reread = model::LoadGlbFile(AssetCatalog::PathOf(name, ".glb"), name, problem);
      if (reread) source = &*reread;
      break;
    }
  }
  const model::Pose pose = model::Evaluate(*source, -1, 0.0f, false);
  MeshData out;
  for (std::size_t n = 0; n < source->nodes.size(); ++n) {
    const int meshIndex = source->nodes[n].mesh;
    if (meshIndex < 0 || static_cast<std::size_t>(meshIndex) >= source->meshes.size()) continue;
    const glm::mat4& at = pose.nodeWorld[n];
    // The inverse transpose keeps normals at right angles to their surfaces even when a node is
    // scaled unevenly.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(at)));
    for (const model::Primitive& p : source->meshes[static_cast<std::size_t>(meshIndex)].primitives) {
      glm::vec4 colour(1.0f);
      const model::Texture* picture = nullptr;
      if (p.material >= 0 && static_cast<std::size_t>(p.material) < source->materials.size()) {
        const model::Material& m = source->materials[static_cast<std::size_t>(p.material)];
        colour = m.baseColor;
        if (m.texture >= 0 && static_cast<std::size_t>(m.texture) < source->textures.size()) {
          picture = &source->textures[static_cast<std::size_t>(m.texture)];
          // The sampling below indexes the bytes directly, so a picture whose data is not exactly
          // four bytes per pixel is passed over rather than read out of bounds.
          if (picture->width <= 0 || picture->height <= 0 ||
              picture->rgba.size() != static_cast<std::size_t>(picture->width) * picture->height * 4) {
            picture = nullptr;
          }
        }
      }
      // A primitive's indices count from its own first vertex; this offset moves them to where its
      // vertices land in the merged mesh.
      const auto base = static_cast<std::uint32_t>(out.vertices.size());
      for (std::size_t i = 0; i < p.positions.size(); ++i) {
        MeshVertex v;
        v.position = glm::vec3(at * glm::vec4(p.positions[i], 1.0f));
        // A vertex without a normal is treated as facing up.
        v.normal = i < p.normals.size() ? glm::normalize(turn * p.normals[i]) : glm::vec3(0, 1, 0);
        v.color = colour;
        if (picture != nullptr && i < p.uvs.size()) {
          // Wraps the coordinate into one repeat of the picture: -0.25 becomes 0.75, which is
          // column 3 of a picture 4 wide. A tiny negative value can round to exactly 1, one column
          // too far, hence the clamps.
          const glm::vec2 uv = p.uvs[i] - glm::floor(p.uvs[i]);
          const int x = std::clamp(static_cast<int>(uv.x * picture->width), 0, picture->width - 1);
          const int y = std::clamp(static_cast<int>(uv.y * picture->height), 0, picture->height - 1);
          const std::uint8_t* px = &picture->rgba[(static_cast<std::size_t>(y) * picture->width + x) * 4];
          // The 255 stands in place of the picture's alpha, so the opacity comes from the material
          // alone.
          v.color *= glm::vec4(px[0], px[1], px[2], 255) / 255.0f;
        }
        out.vertices.push_back(v);
      }
      for (const std::uint32_t i : p.indices) {
        if (i < p.positions.size()) out.indices.push_back(base + i);
      }
    }
  }
  return out;
}

void Append(MeshData& to, const MeshData& from, const glm::mat4& at) {
  // Using the matrix directly on normals is right only for turns and even scaling, which is what
  // `place` is given here; normalizing then removes the scale. An uneven scale would need the
  // inverse transpose, as in Bake.
  const glm::mat3 turn(at);
  const auto base = static_cast<std::uint32_t>(to.vertices.size());
  for (MeshVertex v : from.vertices) {
    v.position = glm::vec3(at * glm::vec4(v.position, 1.0f));
    v.normal = glm::normalize(turn * v.normal);
    to.vertices.push_back(v);
  }
  for (const std::uint32_t i : from.indices) to.indices.push_back(base + i);
}

// The ground's world material when the map names no floor picture: snow where it snows, sand
// on a warm floor, quay stone on a grey one.
std::string FloorMaterial(const fps::GridMap& map) {
  if (map.weather == "snow") return "snow";
  const Color32 c = map.floorColor;
  // Warmth is tested before brightness, so a pale (255, 250, 211) floor counts as sand although
  // all its channels pass the snow test.
  if (c.r > c.b + 40) return "sand";
  if (c.r > 210 && c.g > 210 && c.b > 210) return "snow";
  return "quay_stone";
}

glm::vec4 Plain(Color32 c) {
  const Color f = c.ToColor();
  return {f.r, f.g, f.b, 1.0f};
}

}  // namespace

LevelMesh BuildLevelMesh(const fps::GridMap& map) {
  LevelMesh out;
  // World position of the map's corner; a cell is one unit on a side from here on.
  const glm::vec3 origin = [&] {
    const Vec3 o = map.ToWorld({0.0f, 0.0f});
    return glm::vec3(o.x, o.y, o.z);
  }();
  const int w = map.width();
  const int h = map.height();
  // Holds positions in `out.walls`, not pointers, because the vector may move its batches as it
  // grows.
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
      // Cells that are not blocks get no faces here, but their height still counts toward the
      // bounds.
      if (!kind.IsBlock()) {
        tallest = std::max(tallest, kind.height);
        continue;
      }
      // The next free position is offered; it is kept only for a cell value not met before, and
      // the push that follows makes it valid.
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
        if (nc < 0 || nr < 0 || nc >= w || nr >= h) continue;
        // Only the part standing above the neighbour is drawn. A block 3 high beside one 1 high
        // gets a face from 1 to 3, with 2 as its vertical size; between equal heights there is
        // none.
        const float below = HeightAt(map, nc, nr);
        if (below >= top) continue;
        seen = true;
        // The face's two bottom corners, left then right as seen from outside.
        const glm::vec3 centre = cellMin + glm::vec3(0.5f, 0.0f, 0.5f) + s.normal * 0.5f;
        // For a face looking along +x this is +z, which lies to the left of someone looking back
        // at it.
        const glm::vec3 along(-s.normal.z, 0.0f, s.normal.x);
        const glm::vec3 left = centre + along * 0.5f;
        const glm::vec3 right = centre - along * 0.5f;
        const glm::vec3 corners[4] = {left + glm::vec3(0, top, 0), right + glm::vec3(0, top, 0),
                                      right + glm::vec3(0, below, 0), left + glm::vec3(0, below, 0)};
        mesh.AddQuad(corners, s.normal, {1.0f, top - below});
      }
      if (seen) {
        const glm::vec3 corners[4] = {cellMin + glm::vec3(0, top, 0), cellMin + glm::vec3(1, top, 0),
                                      cellMin + glm::vec3(1, top, 1), cellMin + glm::vec3(0, top, 1)};
        mesh.AddQuad(corners, {0, 1, 0}, {1.0f, 1.0f});
      }
    }
  }
  // Models: the legend's in their cells, then the scenery, merged by material.
  std::map<std::string, MeshData> baked;
  std::map<std::string, std::size_t> sceneryOf;
  const auto place = [&](const std::string& name, const std::string& material, const glm::mat4& at) {
    auto found = baked.find(name);
    // A model is baked on first use and copied from the cache afterwards, however often it is
    // placed.
    if (found == baked.end()) found = baked.emplace(name, Bake(name)).first;
    // Items without a material share the batch of those that name stone.
    const std::string how = material.empty() ? std::string("stone") : material;
    auto [slot, added] = sceneryOf.emplace(how, out.scenery.size());
    if (added) out.scenery.push_back({"", how, {}});
    Append(out.scenery[slot->second].mesh, found->second, at);
  };
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      const int cell = map.CellAt(c, r);
      if (cell == 0) continue;
      const fps::WallKind& kind = map.KindOf(cell);
      if (kind.model.empty() || kind.hidden) continue;
      const glm::vec3 centre = origin + glm::vec3(static_cast<float>(c) + 0.5f, 0.0f, static_cast<float>(r) + 0.5f);
      // The model is turned about its own origin first and moved to the cell's centre afterwards;
      // the other order would swing it round the map's corner.
      place(kind.model, kind.material,
            glm::rotate(glm::translate(glm::mat4(1.0f), centre), glm::radians(kind.yaw), glm::vec3(0, 1, 0)));
    }
  }
  for (const fps::SceneryItem& item : map.scenery) {
    if (item.model.empty()) continue;
    // A scale that is not finite becomes 1. The lower limit turns zero and negative values into
    // 0.01, so the model neither collapses nor mirrors and its normals can still be normalized.
    const float size = std::isfinite(item.scale) ? std::clamp(item.scale, 0.01f, 100.0f) : 1.0f;
    glm::mat4 at = glm::translate(glm::mat4(1.0f), origin + glm::vec3(item.x, item.y, item.z));
    at = glm::rotate(at, glm::radians(item.yaw), glm::vec3(0, 1, 0));
    place(item.model, item.material, glm::scale(at, glm::vec3(size)));
  }
  // The floor runs past the map so the ground meets the horizon (or stops at a quay's edge).
  const float margin = std::isfinite(map.floorMargin) ? std::clamp(map.floorMargin, 0.0f, kMostFloorMargin) : 0.0f;
  const glm::vec3 lo = origin - glm::vec3(margin, 0.0f, margin);
  const glm::vec3 hi = origin + glm::vec3(static_cast<float>(w) + margin, 0.0f, static_cast<float>(h) + margin);
  const glm::vec3 floorCorners[4] = {{lo.x, 0.0f, lo.z}, {hi.x, 0.0f, lo.z}, {hi.x, 0.0f, hi.z}, {lo.x, 0.0f, hi.z}};
  out.floor.texture = map.floorTexture;
  // Exactly one of picture and material is filled in, and the vertex colour follows the same
  // choice: white leaves a picture as it is, otherwise the map's floor colour is used.
  out.floor.material = map.floorTexture.empty() ? FloorMaterial(map) : std::string();
  out.floor.mesh.AddQuad(floorCorners, {0, 1, 0}, {hi.x - lo.x, hi.z - lo.z},
                         map.floorTexture.empty() ? Plain(map.floorColor) : glm::vec4(1.0f));
  // The corners were given at height zero; this brings the floor to the map's own ground level.
  for (auto& v : out.floor.mesh.vertices) v.position.y = origin.y;
  out.ceiling.texture = map.ceilingTexture;
  const glm::vec4 ceilingColor = map.ceilingTexture.empty() ? Plain(map.ceilingColor) : glm::vec4(1.0f);
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      // Over floor and over props alike: a crate under a roof must not let the sun in.
      const int cell = map.CellAt(c, r);
      if ((cell != 0 && map.KindOf(cell).IsBlock()) || !map.HasRoof(c, r)) continue;
      const glm::vec3 m = origin + glm::vec3(static_cast<float>(c), map.ceilingHeight, static_cast<float>(r));
      // These corners run along z first where the floor's run along x, which reverses the winding
      // so the quad faces down.
      const glm::vec3 corners[4] = {m, m + glm::vec3(0, 0, 1), m + glm::vec3(1, 0, 1), m + glm::vec3(1, 0, 0)};
      out.ceiling.mesh.AddQuad(corners, {0, -1, 0}, {1.0f, 1.0f}, ceilingColor);
    }
  }
  out.boundsMin = origin;
  // The bounds span the map's cells and leave out the floor's margin.
  out.boundsMax =
      origin + glm::vec3(static_cast<float>(w), std::max(tallest, map.ceilingHeight), static_cast<float>(h));
  // Must follow the scenery loop: props not yet merged into `out` would leave no shade on the
  // floor.
  out.occlusion = BakeOcclusion(map, out);
  return out;
}

}  // namespace rl::view
