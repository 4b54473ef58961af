/*
 * Appends quads and boxes to a mesh's vertex and index lists; AddBox builds its six faces through
 * AddQuad.
 */
#include "render/MeshData.h"

namespace rl::gfx {

void MeshData::AddQuad(const glm::vec3 corners[4], glm::vec3 normal, glm::vec2 uvMax, glm::vec4 color) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  const glm::vec2 uvs[4] = {{0.0f, 0.0f}, {uvMax.x, 0.0f}, {uvMax.x, uvMax.y}, {0.0f, uvMax.y}};
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], normal, uvs[i], color});
  // Two triangles share the diagonal from corner 0 to 2. Adding base lets quads pile up in one
  // mesh: in an empty mesh, the second quad's indices start at 4.
  for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

void MeshData::AddBox(const glm::mat4& transform, glm::vec3 h, glm::vec4 color) {
  const glm::mat3 turn(transform);
  const auto at = [&](float x, float y, float z) { return glm::vec3(transform * glm::vec4(x, y, z, 1.0f)); };
  struct Face {
    glm::vec3 normal, u, v;
  };
  // Each u and v is chosen so that the corners run counter-clockwise seen from outside; swapping
  // the two would turn a face inside out.
  const Face faces[6] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                         {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                         {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
  for (const Face& f : faces) {
    const glm::vec3 c = f.normal * h;
    const glm::vec3 u = f.u * h;
    const glm::vec3 v = f.v * h;
    const glm::vec3 p[4] = {c - u + v, c + u + v, c + u - v, c - u - v};
    const glm::vec3 corners[4] = {at(p[0].x, p[0].y, p[0].z), at(p[1].x, p[1].y, p[1].z), at(p[2].x, p[2].y, p[2].z),
                                  at(p[3].x, p[3].y, p[3].z)};
    // Normalized because a scale in transform also stretches the normal.
    AddQuad(corners, glm::normalize(turn * f.normal), {1.0f, 1.0f}, color);
  }
}

}  // namespace rl::gfx
