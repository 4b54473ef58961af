#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Canvas.h"
#include "Color.h"
#include "ModelMesh.h"

namespace rl::assetgen {

struct ModelNode {
  std::string name;
  int parent = -1;
  glm::vec3 translation{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};

// Key frames of one node's rotation and/or translation; empty lists leave that part alone.
struct ModelTrack {
  int node = -1;
  std::vector<float> times;
  std::vector<glm::quat> rotations;     // empty or one per time
  std::vector<glm::vec3> translations;  // empty or one per time
};

struct ModelClip {
  std::string name;
  std::vector<ModelTrack> tracks;
};

// A mesh and node of its own, named so, with a material of that name, so the game can recolour,
// hide or move it; `colour` is the material's base colour, multiplied with the picture.
struct ModelPart {
  std::string name;
  Rgba colour;
};

// A whole model before it is written: a node tree, one mesh on node `meshNode`,
// one picture, and (when `joints` is not empty) a skin and clips.
struct ModelDoc {
  std::vector<ModelNode> nodes;
  int meshNode = -1;
  std::vector<ModelVertex> vertices;
  std::vector<std::uint32_t> indices;
  Canvas picture{1, 1};
  bool sharpPicture = true;         // palette cells want nearest filtering; a painted texture wants smooth
  std::vector<int> joints;          // node per joint index used by the vertices
  std::vector<ModelNode> bindPose;  // the pose the vertices were built in; empty: `nodes` as they are
  std::vector<ModelClip> clips;
  std::vector<ModelPart> parts;  // empty: one mesh and material; else one of each per part, by ModelVertex::part
};

// The model as .glb bytes; the same document always gives the same bytes.
std::vector<std::uint8_t> EncodeGlb(const ModelDoc& doc);

// The nodes' placements in model space, parents first.
std::vector<glm::mat4> NodeMatrices(const std::vector<ModelNode>& nodes);

}  // namespace rl::assetgen
