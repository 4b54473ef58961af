/*
 * Bakes the current pose of a model into world-space triangles on the CPU. PoseEach walks the
 * nodes, places each vertex with VertexMatrix and hands the primitives to a callback;
 * AddModelFigure uses it to fill batches by model and texture, AddModelIds to fill a mesh whose
 * colours are ids. IdOfPixel turns such a colour back into the id, so it and IdColor must change
 * together.
 */
#include "platform/gfx/ModelFigures.h"

#include <algorithm>

#include "platform/model/ModelRenderer.h"

namespace rl::gfx {
namespace {

struct Posed {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  int node = -1;  // the node it follows most
};

// Joint matrix of a vertex (weights summed), or the node's own for unskinned primitives.
glm::mat4 VertexMatrix(const model::Model& m, const model::Pose& pose, const model::Node& node, int nodeIndex,
                       const model::Primitive& p, std::size_t v, int& follows) {
  static const std::vector<glm::mat4> kNone;
  // Checked against both lists because the matrices come from the pose and the joint nodes from
  // the model.
  const bool skinned = node.skin >= 0 && static_cast<std::size_t>(node.skin) < pose.jointMatrices.size() &&
                       static_cast<std::size_t>(node.skin) < m.skins.size();
  const std::vector<glm::mat4>& joints = skinned ? pose.jointMatrices[static_cast<std::size_t>(node.skin)] : kNone;
  follows = nodeIndex;
  if (p.joints.empty() || joints.empty() || v >= p.joints.size() || v >= p.weights.size()) {
    return pose.nodeWorld[static_cast<std::size_t>(nodeIndex)];
  }
  const model::Skin& skin = m.skins[static_cast<std::size_t>(node.skin)];
  // Weights 0.7 and 0.3 give 0.7 of the first joint's matrix plus 0.3 of the second's, and the
  // vertex follows the first joint's node. The weights are not rescaled, so they are expected to
  // sum to 1.
  glm::mat4 sum(0.0f);
  float heaviest = -1.0f;
  for (int k = 0; k < 4; ++k) {
    const float w = p.weights[v][k];
    const std::size_t j = p.joints[v][k];
    if (w <= 0.0f || j >= joints.size() || j >= skin.joints.size()) continue;
    sum += joints[j] * w;
    if (w > heaviest) {
      heaviest = w;
      follows = skin.joints[j];
    }
  }
  // With no usable weight the sum is all zeros and would collapse the vertex, so the node's own
  // matrix is used.
  return heaviest > 0.0f ? sum : pose.nodeWorld[static_cast<std::size_t>(nodeIndex)];
}

// Calls `emit` for every primitive of the model with its corners posed in the world.
void PoseEach(const model::ModelRenderer& r,
              const std::function<void(const model::Primitive&, const std::vector<Posed>&)>& emit) {
  const model::Model& m = r.data();
  model::Pose pose = r.pose();  // a copy: missing joint lists are filled in below
  // VertexMatrix indexes nodeWorld by node, so a pose that does not match the model emits nothing.
  if (pose.nodeWorld.size() != m.nodes.size()) return;
  if (pose.jointMatrices.size() < m.skins.size()) pose.jointMatrices.resize(m.skins.size());
  const glm::mat4 placement = r.ModelMatrix();
  std::vector<Posed> posed;
  for (std::size_t n = 0; n < m.nodes.size(); ++n) {
    const model::Node& node = m.nodes[n];
    if (node.mesh < 0 || static_cast<std::size_t>(node.mesh) >= m.meshes.size()) continue;
    for (const model::Primitive& p : m.meshes[static_cast<std::size_t>(node.mesh)].primitives) {
      // The buffer is reused for the next primitive; a callback must copy what it keeps.
      posed.resize(p.positions.size());
      for (std::size_t v = 0; v < p.positions.size(); ++v) {
        int follows = -1;
        const glm::mat4 world = placement * VertexMatrix(m, pose, node, static_cast<int>(n), p, v, follows);
        posed[v].position = glm::vec3(world * glm::vec4(p.positions[v], 1.0f));
        const glm::vec3 normal = v < p.normals.size() ? p.normals[v] : glm::vec3(0.0f, 1.0f, 0.0f);
        const glm::vec3 turned = glm::mat3(world) * normal;
        // Normalising takes out the scale; a normal squashed to almost nothing becomes straight up
        // instead of dividing by zero.
        posed[v].normal = glm::dot(turned, turned) > 1e-12f ? glm::normalize(turned) : glm::vec3(0, 1, 0);
        posed[v].node = follows;
      }
      emit(p, posed);
    }
  }
}

// Models are compared by pointer, so figures sharing one loaded model and texture share a batch.
// The reference holds only until the next call, whose push_back may move the batches.
ModelBatch& BatchFor(std::vector<ModelBatch>& out, const std::shared_ptr<const model::Model>& model, int texture) {
  for (ModelBatch& b : out) {
    if (b.model == model && b.texture == texture) return b;
  }
  out.push_back({model, texture, {}});
  return out.back();
}

}  // namespace

void AddModelFigure(const model::ModelRenderer& renderer, glm::vec4 flash, std::vector<ModelBatch>& out) {
  const std::shared_ptr<const model::Model> model = renderer.shared();
  if (model == nullptr) return;
  const glm::vec4 tint = renderer.TintColor();
  PoseEach(renderer, [&](const model::Primitive& p, const std::vector<Posed>& posed) {
    const bool known = p.material >= 0 && static_cast<std::size_t>(p.material) < model->materials.size();
    const model::Material none;
    const model::Material& material = known ? model->materials[static_cast<std::size_t>(p.material)] : none;
    const bool textured =
        material.texture >= 0 && static_cast<std::size_t>(material.texture) < model->textures.size() && !p.uvs.empty();
    glm::vec4 color = material.baseColor * tint;
    // flash.a is the strength: 0.25 keeps three quarters of the colour. The colour's own alpha
    // stays.
    color = glm::vec4(glm::mix(glm::vec3(color), glm::vec3(flash), std::clamp(flash.a, 0.0f, 1.0f)), color.a);
    MeshData& mesh = BatchFor(out, model, textured ? material.texture : -1).mesh;
    // Indices are relative to the primitive: with 24 vertices already in the batch, index 2
    // becomes 26.
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (std::size_t v = 0; v < posed.size(); ++v) {
      const glm::vec2 uv = textured && v < p.uvs.size() ? p.uvs[v] : glm::vec2(0.0f);
      mesh.vertices.push_back({posed[v].position, posed[v].normal, uv, color});
    }
    for (std::size_t t = 0; t + 2 < p.indices.size(); t += 3) {
      const std::uint32_t a = p.indices[t], b = p.indices[t + 1], c = p.indices[t + 2];
      if (a >= posed.size() || b >= posed.size() || c >= posed.size()) continue;
      mesh.indices.insert(mesh.indices.end(), {first + a, first + b, first + c});
    }
  });
}

void AddModelIds(const model::ModelRenderer& renderer, const std::function<std::uint32_t(int node)>& idOfNode,
                 MeshData& out) {
  PoseEach(renderer, [&](const model::Primitive& p, const std::vector<Posed>& posed) {
    for (std::size_t t = 0; t + 2 < p.indices.size(); t += 3) {
      const std::uint32_t a = p.indices[t], b = p.indices[t + 1], c = p.indices[t + 2];
      if (a >= posed.size() || b >= posed.size() || c >= posed.size()) continue;
      // Corners of their own, so one triangle carries one id whatever its neighbours follow.
      const glm::vec4 color = IdColor(idOfNode(posed[a].node));
      const auto first = static_cast<std::uint32_t>(out.vertices.size());
      for (const std::uint32_t i : {a, b, c}) out.vertices.push_back({posed[i].position, posed[i].normal, {}, color});
      out.indices.insert(out.indices.end(), {first, first + 1, first + 2});
    }
  });
}

// Spreads the low 24 bits over red, green and blue: 0x012345 gives 69, 35 and 1 out of 255. Higher
// bits are lost, so ids must stay below 0x1000000.
glm::vec4 IdColor(std::uint32_t id) {
  return {static_cast<float>(id & 0xffu) / 255.0f, static_cast<float>((id >> 8) & 0xffu) / 255.0f,
          static_cast<float>((id >> 16) & 0xffu) / 255.0f, 1.0f};
}

// Gives the id back only if the pixel kept 8 bits a channel with no blending, smoothing or colour
// conversion. Alpha is ignored, and black reads as 0.
std::uint32_t IdOfPixel(const unsigned char rgba[4]) {
  return std::uint32_t(rgba[0]) | std::uint32_t(rgba[1]) << 8 | std::uint32_t(rgba[2]) << 16;
}

}  // namespace rl::gfx
