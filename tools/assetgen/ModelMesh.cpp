/*
 * Turns simple solids into one indexed triangle list and packs their flat colours into a single
 * small picture. Each solid works out its points in local space, moves them with the caller's
 * matrix and appends them through Vertex, which stamps the builder's current joint and part on
 * them. Colour, joint and part therefore have to be set before the solid they apply to. Boxes go
 * through Quad for hard-edged faces, while Ellipsoid and Lathe lay out a grid of shared vertices
 * for smooth shading.
 */
#include "ModelMesh.h"

#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

namespace rl::assetgen {

// Matches red, green and blue exactly and ignores alpha, then appends the colour if it is new.
// Cells fill row by row: index 10 is column 2, row 1, and gives (2.5 / 8, 1.5 / 8) = (0.3125,
// 0.1875). Indices must never shift, because vertices already hold coordinates made from them.
glm::vec2 ModelPalette::Cell(Rgba colour) {
  std::size_t i = 0;
  while (i < colours_.size() && !(colours_[i].r == colour.r && colours_[i].g == colour.g && colours_[i].b == colour.b))
    ++i;
  if (i == colours_.size()) {
    if (colours_.size() == static_cast<std::size_t>(kCells) * kCells)
      throw std::length_error("a model uses more colours than its palette holds");
    colours_.push_back(colour);
  }
  const std::size_t column = i % kCells;
  const std::size_t row = i / kCells;
  const float cx = static_cast<float>(column) + 0.5f;
  const float cy = static_cast<float>(row) + 0.5f;
  return {cx / kCells, cy / kCells};
}

// Has to paint cells in the same row and column order that Cell uses: index 10 fills x 16 to 23
// and y 8 to 15 of the 64 pixel square. Alpha is forced to 1 because Cell ignores it when
// matching.
Canvas ModelPalette::Picture() const {
  Canvas canvas(kCells * kCellSize, kCells * kCellSize);
  canvas.Clear(Rgba{0.5f, 0.5f, 0.5f, 1.0f});
  for (std::size_t i = 0; i < colours_.size(); ++i) {
    const int x0 = static_cast<int>(i % kCells) * kCellSize;
    const int y0 = static_cast<int>(i / kCells) * kCellSize;
    for (int y = 0; y < kCellSize; ++y) {
      for (int x = 0; x < kCellSize; ++x) canvas.Blend(x0 + x, y0 + y, WithAlpha(colours_[i], 1.0f), 1.0f);
    }
  }
  return canvas;
}

glm::mat4 At(glm::vec3 position) {
  return glm::translate(glm::mat4(1.0f), position);
}

// The matrix is translate * Rz * Ry * Rx, so a point is turned about x first and moved last.
// Swapping the calls changes placements that use more than one angle.
glm::mat4 At(glm::vec3 position, glm::vec3 eulerDegrees) {
  glm::mat4 m = At(position);
  m = glm::rotate(m, glm::radians(eulerDegrees.z), {0, 0, 1});
  m = glm::rotate(m, glm::radians(eulerDegrees.y), {0, 1, 0});
  return glm::rotate(m, glm::radians(eulerDegrees.x), {1, 0, 0});
}

std::uint32_t MeshBuilder::Vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
  vertices_.push_back({position, normal, uv, joint_, part_});
  return static_cast<std::uint32_t>(vertices_.size() - 1);
}

// The normal comes from the corners after placement, so it needs no normal matrix. Corners must
// run counter-clockwise seen from outside, since their order sets both normal and winding. Each
// face gets four vertices of its own, which keeps its edges hard.
void MeshBuilder::Quad(const glm::mat4& at, const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4]) {
  glm::vec3 p[4];
  for (int i = 0; i < 4; ++i) p[i] = glm::vec3(at * glm::vec4(corners[i], 1.0f));
  glm::vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
  // When corners 1 and 2 coincide, as on the side of a box tapered to a point, the first triangle
  // has no area and the second one supplies the direction. If both fail, the face is dropped
  // before any vertex is added.
  if (glm::length(n) < 1e-9f) n = glm::cross(p[2] - p[0], p[3] - p[0]);
  if (glm::length(n) < 1e-9f) return;  // a face squeezed to nothing
  n = glm::normalize(n);
  std::uint32_t v[4];
  for (int i = 0; i < 4; ++i) v[i] = Vertex(p[i], n, uvs[i]);
  for (const int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(v[i]);
}

// Corners: bottom (y-) 0..3 then top (y+) 4..7, each ring -x-z, +x-z, +x+z, -x+z.
void MeshBuilder::Hull(const glm::mat4& at, const glm::vec3 (&c)[8], bool textured) {
  static constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1},
                                       {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};
  const glm::vec2 full[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  const glm::vec2 flat[4] = {uv_, uv_, uv_, uv_};
  for (const auto& f : kFaces) {
    const glm::vec3 corners[4] = {c[f[0]], c[f[1]], c[f[2]], c[f[3]]};
    Quad(at, corners, textured ? full : flat);
  }
}

void MeshBuilder::Box(const glm::mat4& at, glm::vec3 half) {
  TaperedBox(at, half, {1.0f, 1.0f});
}

void MeshBuilder::TaperedBox(const glm::mat4& at, glm::vec3 h, glm::vec2 top) {
  // Only the top ring is scaled: a half width of 1.5 with top.x = 0.9 becomes 1.35 at the top. A
  // factor above 1 flares outwards, and 0 shrinks the top to a line, whose empty face Quad leaves
  // out.
  const glm::vec3 c[8] = {{-h.x, -h.y, -h.z},
                          {h.x, -h.y, -h.z},
                          {h.x, -h.y, h.z},
                          {-h.x, -h.y, h.z},
                          {-h.x * top.x, h.y, -h.z * top.y},
                          {h.x * top.x, h.y, -h.z * top.y},
                          {h.x * top.x, h.y, h.z * top.y},
                          {-h.x * top.x, h.y, h.z * top.y}};
  Hull(at, c, false);
}

void MeshBuilder::TexturedBox(const glm::mat4& at, glm::vec3 h) {
  const glm::vec3 c[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z},
                          {-h.x, h.y, -h.z},  {h.x, h.y, -h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
  Hull(at, c, true);
}

// Side walls are separate flat quads and each cap is a fan with its own vertices, so both rims
// stay hard. Eight sides give 8 * 4 = 32 triangles. The length must not be 0, because the cap
// normals come from the direction between the two ends.
void MeshBuilder::Cylinder(const glm::mat4& at, float radius, float length, int sides) {
  const float step = 2.0f * 3.14159265f / static_cast<float>(sides);
  const glm::vec3 axisEnd = glm::vec3(at * glm::vec4(0, 0, length, 1));
  const glm::vec3 axisStart = glm::vec3(at * glm::vec4(0, 0, 0, 1));
  const glm::vec3 forward = glm::normalize(axisEnd - axisStart);
  const std::uint32_t capStart = Vertex(axisStart, -forward, uv_);
  const std::uint32_t capEnd = Vertex(axisEnd, forward, uv_);
  for (int i = 0; i < sides; ++i) {
    const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
    const glm::vec3 d0{std::cos(a0) * radius, std::sin(a0) * radius, 0},
        d1{std::cos(a1) * radius, std::sin(a1) * radius, 0};
    const glm::vec3 corners[4] = {d0, d1, d1 + glm::vec3(0, 0, length), d0 + glm::vec3(0, 0, length)};
    const glm::vec2 uvs[4] = {uv_, uv_, uv_, uv_};
    Quad(at, corners, uvs);
    const glm::vec3 p0 = glm::vec3(at * glm::vec4(d0, 1)), p1 = glm::vec3(at * glm::vec4(d1, 1));
    const glm::vec3 q0 = glm::vec3(at * glm::vec4(d0 + glm::vec3(0, 0, length), 1));
    const glm::vec3 q1 = glm::vec3(at * glm::vec4(d1 + glm::vec3(0, 0, length), 1));
    const std::uint32_t a = Vertex(p1, -forward, uv_), b = Vertex(p0, -forward, uv_);
    indices_.insert(indices_.end(), {capStart, a, b});
    const std::uint32_t c = Vertex(q0, forward, uv_), d = Vertex(q1, forward, uv_);
    indices_.insert(indices_.end(), {capEnd, c, d});
  }
}

void MeshBuilder::Ellipsoid(const glm::mat4& at, glm::vec3 r, int segments, int rings, float lowest) {
  const float pi = 3.14159265f;
  // This is the angle of the last ring: lowest = -1 gives pi and a whole ellipsoid, 0 gives pi / 2
  // and a dome. The clamp keeps acos inside its range. No disc closes the cut.
  const float startPolar = std::acos(std::fmax(-1.0f, std::fmin(1.0f, lowest)));  // from the top
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(at)));
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (int ring = 0; ring <= rings; ++ring) {
    const float polar = startPolar * static_cast<float>(ring) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      const float az = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 unit{std::sin(polar) * std::cos(az), std::cos(polar), std::sin(polar) * std::sin(az)};
      const glm::vec3 p = glm::vec3(at * glm::vec4(unit * r, 1.0f));
      // Dividing by the radii gives the true normal direction of a stretched sphere, so each
      // radius has to be non-zero.
      const glm::vec3 n = glm::normalize(normalMatrix * (unit / r));
      Vertex(p, n, uv_);
    }
  }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (int ring = 0; ring < rings; ++ring) {
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t a = base + static_cast<std::uint32_t>(ring) * row + static_cast<std::uint32_t>(s);
      const std::uint32_t b = a + row;
      // Counter-clockwise seen from outside.
      indices_.insert(indices_.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
  }
}

void MeshBuilder::Lathe(const glm::mat4& at, const std::vector<glm::vec3>& rings, int segments) {
  if (rings.size() < 2 || segments < 3) return;
  const float pi = 3.14159265f;
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(at)));
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  const std::size_t last = rings.size() - 1;
  auto point = [&](std::size_t ring, float az) {
    const glm::vec3& r = rings[ring];
    return glm::vec3(std::cos(az) * r.y, r.x, std::sin(az) * r.z);
  };
  for (std::size_t ring = 0; ring <= last; ++ring) {
    for (int s = 0; s <= segments; ++s) {
      // The modulo gives the last column exactly the first column's angle; sin(2 * pi) in floats
      // is not quite 0 and would leave a hairline seam.
      const float az = 2.0f * pi * static_cast<float>(s % segments) / static_cast<float>(segments);
      const glm::vec3 p = point(ring, az);
      // Along the profile from the ring below to the ring above, and around the ring.
      const glm::vec3 along = point(std::min(ring + 1, last), az) - point(ring == 0 ? 0 : ring - 1, az);
      const glm::vec3 around{-std::sin(az) * rings[ring].y, 0.0f, std::cos(az) * rings[ring].z};
      glm::vec3 n = glm::cross(along, around);
      const bool closedEnd = rings[ring].y < 1e-6f && rings[ring].z < 1e-6f;
      // A closed end has no ring to follow, so the cross product gives no direction there. The
      // normal is set straight down for the first ring and straight up otherwise.
      if (closedEnd || glm::dot(n, n) < 1e-12f) n = glm::vec3(0.0f, ring == 0 ? -1.0f : 1.0f, 0.0f);
      Vertex(glm::vec3(at * glm::vec4(p, 1.0f)), glm::normalize(normalMatrix * glm::normalize(n)), uv_);
    }
  }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(last); ++ring) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      const std::uint32_t a = base + ring * row + s;
      const std::uint32_t b = a + row;
      // Counter-clockwise seen from outside.
      indices_.insert(indices_.end(), {a, b + 1, a + 1, a, b, b + 1});
    }
  }
}

void MeshBuilder::BevelBox(const glm::mat4& at, glm::vec3 h, float bevel) {
  // Caps the cut at 0.45 of the smallest half size, so the inset stays positive: a half size of
  // 0.02 limits a bevel of 0.01 to 0.009. The result is 6 faces, 12 edge strips and 8 corners, 44
  // triangles in all.
  const float b = std::fmin(bevel, 0.45f * std::fmin(h.x, std::fmin(h.y, h.z)));
  const glm::vec3 in = h - glm::vec3(b);
  const glm::vec2 flat[4] = {uv_, uv_, uv_, uv_};
  // Every face of the convex solid, turned so it faces away from the middle.
  const auto face = [&](glm::vec3 a, glm::vec3 c1, glm::vec3 c2, glm::vec3 c3) {
    const glm::vec3 n = glm::cross(c1 - a, c2 - a);
    const glm::vec3 middle = (a + c1 + c2 + c3) * 0.25f;
    // The solid is convex and centred on the local origin, so a normal that agrees with the
    // direction of the face's middle points outwards; otherwise the corner order is reversed.
    if (glm::dot(n, middle) >= 0.0f) {
      const glm::vec3 corners[4] = {a, c1, c2, c3};
      Quad(at, corners, flat);
    } else {
      const glm::vec3 corners[4] = {a, c3, c2, c1};
      Quad(at, corners, flat);
    }
  };
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (const float s : {-1.0f, 1.0f}) {
      // The face itself, inset on both its other axes.
      glm::vec3 q[4];
      const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
      for (int k = 0; k < 4; ++k) {
        q[k][axis] = s * h[axis];
        q[k][u] = su[k] * in[u];
        q[k][v] = sv[k] * in[v];
      }
      face(q[0], q[1], q[2], q[3]);
      // The cut along its edge with the next axis' faces.
      for (const float t : {-1.0f, 1.0f}) {
        // Corners 0 and 1 lie on this axis' face, 2 and 3 on the face of axis u. Pairing each axis
        // only with the next covers x-y, y-z and z-x, so each of the 12 edges is cut once.
        glm::vec3 e[4];
        for (int k = 0; k < 4; ++k) {
          const bool onFace = k < 2;
          e[k][axis] = s * (onFace ? h[axis] : in[axis]);
          e[k][u] = t * (onFace ? in[u] : h[u]);
          e[k][v] = (k == 0 || k == 3 ? -1.0f : 1.0f) * in[v];
        }
        face(e[0], e[1], e[2], e[3]);
      }
    }
  }
  // The corners: one small triangle each.
  for (const float sx : {-1.0f, 1.0f}) {
    for (const float sy : {-1.0f, 1.0f}) {
      for (const float sz : {-1.0f, 1.0f}) {
        const glm::vec3 a{sx * h.x, sy * in.y, sz * in.z}, c{sx * in.x, sy * h.y, sz * in.z},
            d{sx * in.x, sy * in.y, sz * h.z};
        const glm::vec3 n = glm::cross(c - a, d - a);
        const bool outward = glm::dot(n, a + c + d) >= 0.0f;
        const glm::vec3 p0 = glm::vec3(at * glm::vec4(a, 1.0f));
        const glm::vec3 p1 = glm::vec3(at * glm::vec4(outward ? c : d, 1.0f));
        const glm::vec3 p2 = glm::vec3(at * glm::vec4(outward ? d : c, 1.0f));
        const glm::vec3 normal = glm::normalize(glm::cross(p1 - p0, p2 - p0));
        const std::uint32_t i0 = Vertex(p0, normal, uv_), i1 = Vertex(p1, normal, uv_), i2 = Vertex(p2, normal, uv_);
        indices_.insert(indices_.end(), {i0, i1, i2});
      }
    }
  }
}

}  // namespace rl::assetgen
