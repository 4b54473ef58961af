#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace rl::gfx {

// One vertex of the lit world pass. `color` multiplies the texture, so plain
// coloured parts need no picture.
struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
};

// Triangles on the CPU, ready to upload.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;

  // A quad from four corners in order round its edge; uv spans (0,0)-(uvMax).
  void AddQuad(const glm::vec3 corners[4], glm::vec3 normal, glm::vec2 uvMax, glm::vec4 color = glm::vec4(1.0f));
  // An axis-aligned box turned by `transform`, for placeholders and props.
  void AddBox(const glm::mat4& transform, glm::vec3 halfSize, glm::vec4 color);
  std::size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace rl::gfx
