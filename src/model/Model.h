#pragma once

// A model as plain CPU data, read from a glTF 2.0 binary (.glb) and shared by
// every object that shows it. Units and axes are the world's: one map cell is
// one unit, +Y up, a model faces +Z (yaw 0) and stands with its feet at y = 0.
// The soldier is 0.9 units tall, the size its hit boxes and the player's aim
// were tuned for; its head bone is "head", its rifle tip the node "muzzle".
//
//   auto model = rl::model::ModelLibrary::Get("models/soldier");   // see ModelLibrary.h
//   rl::model::Pose pose = rl::model::Evaluate(*model, model->FindClip("walk"), t, true);
//   glm::vec3 head = pose.nodeWorld[model->FindNode("head")][3];
//
// Drawing: for every node with a mesh, nodeWorld[node] places it in model space;
// a skinned primitive (joints non-empty) instead uses jointMatrices[node.skin]
// indexed by its joint indices, and ignores the node's own matrix.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rl::model {

// RGBA8, rows top to bottom as in the file's picture.
struct Texture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // the renderer may drop it after upload (ReleasePixels)
};

struct Material {
  glm::vec4 baseColor{1.0f};
  int texture = -1;  // index into Model::textures, multiplied with baseColor
  std::string name;
};

// One draw: triangles, indices into the vertex arrays.
struct Primitive {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;    // same count as positions (made flat when the file has none)
  std::vector<glm::vec2> uvs;        // empty when untextured
  std::vector<glm::u16vec4> joints;  // indices into the skin's joint list; empty when unskinned
  std::vector<glm::vec4> weights;
  std::vector<std::uint32_t> indices;
  int material = -1;  // -1: plain white
  // The part it draws, which the game recolours, hides or moves ("uniform", "arms"): its mesh's
  // name when the mesh holds it alone, else its material's. Tools that merge equal materials
  // keep mesh names.
  std::string part;
};

struct Mesh {
  std::string name;
  std::vector<Primitive> primitives;
};

struct Node {
  std::string name;
  int parent = -1;
  std::vector<int> children;
  glm::vec3 translation{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // w, x, y, z
  glm::vec3 scale{1.0f};
  int mesh = -1;
  int skin = -1;
};

struct Skin {
  std::vector<int> joints;  // node indices
  std::vector<glm::mat4> inverseBind;
};

enum class Path { Translation, Rotation, Scale };
enum class Interpolation { Linear, Step };

// Key frames for one property of one node. Rotations are kept as vec4 (x, y, z, w).
struct Channel {
  int node = -1;
  Path path = Path::Translation;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<float> times;  // seconds, ascending
  std::vector<glm::vec4> values;
};

struct Clip {
  std::string name;
  float duration = 0.0f;  // the last key time over all channels
  std::vector<Channel> channels;
};

struct Model {
  std::string assetName;
  std::vector<Node> nodes;
  std::vector<int> roots;
  std::vector<Mesh> meshes;
  std::vector<Material> materials;
  std::vector<Texture> textures;
  std::vector<Skin> skins;
  std::vector<Clip> clips;
  bool placeholder = false;  // true: the file was missing or broken, this is a stand-in box

  int FindNode(std::string_view name) const;  // -1 when absent
  int FindClip(std::string_view name) const;  // -1 when absent
  // Frees every texture's pixels once the renderer holds them.
  void ReleasePixels();
  // Every part's name once, in the order the nodes draw them ("" for unnamed primitives).
  std::vector<std::string> PartNames() const;
};

// An evaluated pose: every node's matrix in model space and, per skin, the joint
// matrices (joint world * inverse bind) the vertex shader multiplies with.
struct Pose {
  std::vector<glm::mat4> nodeWorld;
  std::vector<std::vector<glm::mat4>> jointMatrices;
};

// clip -1 (or out of range): the rest pose. Without `loop` the time is held at
// the clip's last key, so a death clip ends lying down.
Pose Evaluate(const Model& model, int clip, float time, bool loop);
void Evaluate(const Model& model, int clip, float time, bool loop, Pose& out);  // reuses out's storage

}  // namespace rl::model
