/*
 * Builds a complete one-node model in memory: an upright box of six quads, each appended by
 * AddFace with its own vertices and flat normal. Mesh, material, node and root are tied together
 * by index 0.
 */
#include "model/PlaceholderModel.h"

#include <array>

namespace rl::model {
namespace {

constexpr float kHalfWidth = 0.25f;
constexpr float kHeight = 0.9f;

// u and v are half-edges from the centre, so the quad spans twice their length. base shifts the
// indices past earlier faces: the second face starts at vertex 4 and adds 4, 5, 6, 4, 6, 7.
void AddFace(Primitive& p, glm::vec3 normal, glm::vec3 u, glm::vec3 v, glm::vec3 centre) {
  const auto base = static_cast<std::uint32_t>(p.positions.size());
  const std::array<glm::vec2, 4> corners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
  for (const glm::vec2 c : corners) {
    p.positions.push_back(centre + u * c.x + v * c.y);
    p.normals.push_back(normal);
  }
  for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) p.indices.push_back(base + i);
}

}  // namespace

Model MakePlaceholderModel(const std::string& assetName) {
  Model m;
  m.assetName = assetName;
  m.placeholder = true;
  m.materials.push_back({{1.0f, 0.0f, 1.0f, 1.0f}, -1, "placeholder"});
  Primitive box;
  box.material = 0;
  box.part = "placeholder";
  // Half the height up, so the box stands on y = 0 and reaches 0.9.
  const glm::vec3 c{0.0f, kHeight * 0.5f, 0.0f};
  const float w = kHalfWidth;
  const float h = kHeight * 0.5f;
  // Counter-clockwise seen from outside (u x v = normal).
  AddFace(box, {1, 0, 0}, {0, 0, -w}, {0, h, 0}, c + glm::vec3{w, 0, 0});
  AddFace(box, {-1, 0, 0}, {0, 0, w}, {0, h, 0}, c - glm::vec3{w, 0, 0});
  AddFace(box, {0, 1, 0}, {w, 0, 0}, {0, 0, -w}, c + glm::vec3{0, h, 0});
  AddFace(box, {0, -1, 0}, {w, 0, 0}, {0, 0, w}, c - glm::vec3{0, h, 0});
  AddFace(box, {0, 0, 1}, {w, 0, 0}, {0, h, 0}, c + glm::vec3{0, 0, w});
  AddFace(box, {0, 0, -1}, {-w, 0, 0}, {0, h, 0}, c - glm::vec3{0, 0, w});
  m.meshes.push_back({"placeholder", {std::move(box)}});
  Node node;
  node.name = "placeholder";
  node.mesh = 0;
  m.nodes.push_back(node);
  m.roots.push_back(0);
  return m;
}

}  // namespace rl::model
