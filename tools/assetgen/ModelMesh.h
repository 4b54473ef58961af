#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Canvas.h"
#include "Color.h"

namespace rl::assetgen {

// Flat colours for a model, each a cell of one small picture, so a whole model
// is one material and one draw.
class ModelPalette {
 public:
  // Texture coordinates of the centre of the colour's cell (added on first use).
  glm::vec2 Cell(Rgba colour);
  Canvas Picture() const;

  static constexpr int kCells = 8;     // per side
  static constexpr int kCellSize = 8;  // pixels, so filtering never reaches a neighbour at near sizes

 private:
  std::vector<Rgba> colours_;
};

struct ModelVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  int joint = 0;
  int part = 0;  // index into ModelDoc::parts: its own primitive and material
};

// Triangles built from simple solids, each placed by a matrix and bound wholly to one joint.
class MeshBuilder {
 public:
  explicit MeshBuilder(ModelPalette* palette) : palette_(palette) {}

  void SetJoint(int joint) { joint_ = joint; }
  void SetColour(Rgba colour) { uv_ = palette_->Cell(colour); }
  void SetPart(int part) { part_ = part; }
  // A box of half size `half` around the placement's origin.
  void Box(const glm::mat4& at, glm::vec3 half);
  // A box whose top (+y) face is `topScale` times the bottom's size in x and z.
  void TaperedBox(const glm::mat4& at, glm::vec3 half, glm::vec2 topScale);
  // A box with its edges and corners cut off `bevel` deep, so edges catch the light.
  void BevelBox(const glm::mat4& at, glm::vec3 half, float bevel);
  // A cylinder along +z from z = 0 to `length`.
  void Cylinder(const glm::mat4& at, float radius, float length, int sides = 8);
  // An ellipsoid; `lowest` cuts it off below that fraction of its height (-1: whole, 0: a dome).
  void Ellipsoid(const glm::mat4& at, glm::vec3 radii, int segments = 10, int rings = 6, float lowest = -1.0f);
  // A smooth solid turned about +y: one ring per entry (height, radius along x, radius along z),
  // bottom first; a ring of radius 0 closes that end. Rings share their corners, so a round limb
  // costs about one vertex for every two triangles.
  void Lathe(const glm::mat4& at, const std::vector<glm::vec3>& rings, int segments = 10);
  // One face per call of a textured box: uv 0..1 across each face.
  void TexturedBox(const glm::mat4& at, glm::vec3 half);

  const std::vector<ModelVertex>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  std::size_t Triangles() const { return indices_.size() / 3; }

 private:
  void Quad(const glm::mat4& at, const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4]);
  void Hull(const glm::mat4& at, const glm::vec3 (&c)[8], bool textured);
  std::uint32_t Vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv);

  ModelPalette* palette_;
  int joint_ = 0;
  int part_ = 0;
  glm::vec2 uv_{0.0f};
  std::vector<ModelVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

// Placement helpers.
glm::mat4 At(glm::vec3 position);
glm::mat4 At(glm::vec3 position, glm::vec3 eulerDegrees);  // about x, then y, then z

}  // namespace rl::assetgen
