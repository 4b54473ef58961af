/*
 * Turns posed models into draw data along two paths. On the CPU path, PoseEach places the node and
 * joint matrices in the world, poses each primitive's corners and hands them to a callback:
 * AddModelFigure appends them to a batch per model and texture, AddModelIds writes them as
 * separate flat-coloured triangles. AddSkinnedFigure copies matrices and part colours instead, and
 * returns false before it has added anything. PoseEach keeps its working buffers per thread and
 * reuses them, so a callback must neither keep the corners it is given nor start another PoseEach
 * on the same thread.
 */
#include "view/ModelFigures.h"

#include <algorithm>
#include <unordered_map>

#include "model/ModelRenderer.h"
#include "render/GpuModel.h"

namespace rl::view {

using gfx::MeshVertex;
namespace {

struct Posed {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  int node = -1;  // the node it follows most
};

// A matrix in the world and the one for normals (its rotation: the models are scaled evenly).
struct Placed {
  glm::mat4 point{1.0f};
  glm::mat3 normal{1.0f};
};

// The first column's length is taken as the scale and divided out of the normal matrix. With an
// even scale of 2 that column is 2 long, so the 3x3 part is multiplied by 0.5 and leaves a pure
// rotation. A scale near zero is left alone to avoid a division by zero.
Placed PlaceMatrix(const glm::mat4& m) {
  const float scale = glm::length(glm::vec3(m[0]));
  return {m, glm::mat3(m) * (scale > 1e-12f ? 1.0f / scale : 1.0f)};
}

// The model's matrices in the world for this pose: every node's, and every skin's joints.
struct WorldMatrices {
  std::vector<Placed> nodes;
  std::vector<std::vector<Placed>> joints;
};

void PlaceInWorld(const model::Model& m, const model::Pose& pose, const glm::mat4& placement, WorldMatrices& out) {
  out.nodes.resize(pose.nodeWorld.size());
  for (std::size_t n = 0; n < pose.nodeWorld.size(); ++n) out.nodes[n] = PlaceMatrix(placement * pose.nodeWorld[n]);
  out.joints.resize(m.skins.size());
  for (std::size_t s = 0; s < m.skins.size(); ++s) {
    // A skin the pose has no matrices for gets an empty list. Each joint index then fails the
    // range check in PoseVertex, and the corner falls back to its node.
    const std::size_t count = s < pose.jointMatrices.size() ? pose.jointMatrices[s].size() : 0;
    // Cut to the shorter of the two lists, so an index valid here is also valid in the skin's own
    // joint list, which PoseVertex reads for the node number.
    out.joints[s].resize(std::min(count, m.skins[s].joints.size()));
    for (std::size_t j = 0; j < out.joints[s].size(); ++j) {
      out.joints[s][j] = PlaceMatrix(placement * pose.jointMatrices[s][j]);
    }
  }
}

// Poses one corner: through its joints by weight, or its node for unskinned
// primitives. `follows` is the node it follows most.
void PoseVertex(const model::Model& m, const WorldMatrices& world, const model::Node& node, int nodeIndex,
                const model::Primitive& p, std::size_t v, Posed& out) {
  const glm::vec4 position(p.positions[v], 1.0f);
  const glm::vec3 normal = v < p.normals.size() ? p.normals[v] : glm::vec3(0.0f, 1.0f, 0.0f);
  // The node's own matrix is the starting answer; it stands when the primitive is unskinned or no
  // joint has a usable weight.
  out.node = nodeIndex;
  const Placed* rigid = &world.nodes[static_cast<std::size_t>(nodeIndex)];
  const bool skinned = node.skin >= 0 && static_cast<std::size_t>(node.skin) < world.joints.size() &&
                       v < p.joints.size() && v < p.weights.size();
  if (skinned) {
    const std::vector<Placed>& joints = world.joints[static_cast<std::size_t>(node.skin)];
    const model::Skin& skin = m.skins[static_cast<std::size_t>(node.skin)];
    glm::vec3 at(0.0f), turned(0.0f);
    float heaviest = 0.0f, total = 0.0f;
    for (int k = 0; k < 4; ++k) {
      const float w = p.weights[v][k];
      const std::size_t j = p.joints[v][k];
      // Skipped influences add nothing to the total either, which is why the blend below has to
      // divide by what was really summed.
      if (w <= 0.0f || j >= joints.size()) continue;
      // Strictly greater, so of two equal weights the earlier one names the node.
      if (w > heaviest) {
        heaviest = w;
        out.node = skin.joints[j];
        rigid = &joints[j];
      }
      at += glm::vec3(joints[j].point * position) * w;
      turned += joints[j].normal * normal * w;
      total += w;
    }
    // One joint carrying it all (rigid parts) is the usual case; a blend is renormalised.
    if (heaviest > 0.0f && heaviest < total) {
      out.position = at / total;
      // Normals turned in opposite directions can cancel out, and normalising a zero vector would
      // give NaN; straight up stands in.
      out.normal = glm::dot(turned, turned) > 1e-12f ? glm::normalize(turned) : glm::vec3(0, 1, 0);
      return;
    }
  }
  out.position = glm::vec3(rigid->point * position);
  out.normal = rigid->normal * normal;
}

// Calls `emit` for every primitive of the model with its corners posed in the world.
void PoseEach(const model::ModelRenderer& r,
              const std::function<void(const model::Primitive&, const std::vector<Posed>&)>& emit) {
  const model::Model& m = r.data();
  const model::Pose& pose = r.pose();
  // PoseVertex indexes the placed nodes by the model's node number, so a pose with a different
  // node count emits nothing.
  if (pose.nodeWorld.size() != m.nodes.size()) return;
  // Kept between calls so that their memory is reused rather than allocated for each figure.
  thread_local WorldMatrices world;
  thread_local std::vector<Posed> posed;
  PlaceInWorld(m, pose, r.ModelMatrix(), world);
  // Walks nodes, not meshes: a mesh used by two nodes is posed and emitted twice, once in each
  // place.
  for (std::size_t n = 0; n < m.nodes.size(); ++n) {
    const model::Node& node = m.nodes[n];
    if (node.mesh < 0 || static_cast<std::size_t>(node.mesh) >= m.meshes.size()) continue;
    for (const model::Primitive& p : m.meshes[static_cast<std::size_t>(node.mesh)].primitives) {
      posed.resize(p.positions.size());
      for (std::size_t v = 0; v < p.positions.size(); ++v)
        PoseVertex(m, world, node, static_cast<int>(n), p, v, posed[v]);
      emit(p, posed);
    }
  }
}

// Finds the batch by model pointer and texture index, -1 meaning untextured, or appends an empty
// one. The reference holds only until the list next grows, so callers should fetch it anew for
// each primitive.
ModelBatch& BatchFor(std::vector<ModelBatch>& out, const std::shared_ptr<model::Model>& model, int texture) {
  for (ModelBatch& b : out) {
    if (b.model == model && b.texture == texture) return b;
  }
  out.push_back({model, texture, {}});
  return out.back();
}

}  // namespace

void AddModelFigure(const model::ModelRenderer& renderer, glm::vec4 flash, std::vector<ModelBatch>& out,
                    const std::vector<MaterialLook>& looks) {
  const std::shared_ptr<model::Model> model = renderer.shared();
  if (model == nullptr) return;
  const glm::vec4 tint = renderer.TintColor();
  PoseEach(renderer, [&](const model::Primitive& p, const std::vector<Posed>& posed) {
    const bool known = p.material >= 0 && static_cast<std::size_t>(p.material) < model->materials.size();
    const model::Material none;
    const model::Material& material = known ? model->materials[static_cast<std::size_t>(p.material)] : none;
    const bool textured =
        material.texture >= 0 && static_cast<std::size_t>(material.texture) < model->textures.size() && !p.uvs.empty();
    glm::vec4 base = material.baseColor;
    // A look replaces the material's base colour, and the renderer's tint still multiplies the
    // result. The return for a hidden part leaves only this callback, so the model's other
    // primitives are still added.
    for (const MaterialLook& look : looks) {
      if (look.material.empty() || look.material != p.part) continue;
      if (look.hidden) return;
      base = look.color;
    }
    glm::vec4 color = base * tint;
    // Only red, green and blue move towards the flash; the figure keeps its own alpha. A red of
    // 0.2 with a flash red of 1.0 at strength 0.5 becomes 0.6.
    color = glm::vec4(glm::mix(glm::vec3(color), glm::vec3(flash), std::clamp(flash.a, 0.0f, 1.0f)), color.a);
    MeshData& mesh = BatchFor(out, model, textured ? material.texture : -1).mesh;
    // A primitive's indices count from its own first corner, so they are shifted by the vertices
    // already in the batch: with 100 there, corner 5 becomes 105.
    const std::size_t first = mesh.vertices.size();
    const std::size_t count = posed.size();
    const bool withUv = textured && p.uvs.size() >= count;
    mesh.vertices.resize(first + count);
    MeshVertex* to = mesh.vertices.data() + first;
    for (std::size_t v = 0; v < count; ++v) {
      to[v] = {posed[v].position, posed[v].normal, withUv ? p.uvs[v] : glm::vec2(0.0f), color};
    }
    // Room is made for every whole triangle, then cut back to what was written. Seven indices make
    // two triangles and six slots; if one triangle is left out, three remain.
    const std::size_t triangles = p.indices.size() / 3;
    const std::size_t start = mesh.indices.size();
    mesh.indices.resize(start + triangles * 3);
    std::uint32_t* index = mesh.indices.data() + start;
    for (std::size_t t = 0; t < triangles; ++t) {
      const std::uint32_t* corner = p.indices.data() + t * 3;
      // A triangle with a corner past the vertices is left out.
      if (corner[0] >= count || corner[1] >= count || corner[2] >= count) continue;
      for (int k = 0; k < 3; ++k) *index++ = static_cast<std::uint32_t>(first) + corner[k];
    }
    mesh.indices.resize(static_cast<std::size_t>(index - mesh.indices.data()));
  });
}

bool AddSkinnedFigure(const model::ModelRenderer& renderer, glm::vec4 flash, std::vector<gfx::SkinnedFigure>& out,
                      const std::vector<MaterialLook>& looks) {
  const std::shared_ptr<model::Model> model = renderer.shared();
  if (model == nullptr) return false;
  // Asked once a model: the answer reads every vertex. Models live as long as the library.
  thread_local std::unordered_map<const model::Model*, bool> skinnable;
  auto known = skinnable.find(model.get());
  if (known == skinnable.end()) known = skinnable.emplace(model.get(), gfx::GpuModel::CanSkin(*model)).first;
  const model::Pose& pose = renderer.pose();
  // Only the first skin's joints are sent, and the pose must hold exactly one matrix for each of
  // them.
  if (!known->second || pose.jointMatrices.empty() || pose.jointMatrices[0].size() != model->skins[0].joints.size())
    return false;
  gfx::SkinnedFigure f;
  f.model = model;
  f.placement = renderer.ModelMatrix();
  f.joints = pose.jointMatrices[0];
  f.flash = glm::vec4(glm::vec3(flash), std::clamp(flash.a, 0.0f, 1.0f));
  const glm::vec4 tint = renderer.TintColor();
  for (const std::string& part : model->PartNames()) {
    // The part's material colour, as the CPU path takes it from its first primitive.
    glm::vec4 base(1.0f);
    // The first primitive of the part settles the colour, even when it has no valid material; the
    // part then stays white.
    bool found = false;
    for (const model::Mesh& mesh : model->meshes) {
      for (const model::Primitive& p : mesh.primitives) {
        if (found || p.part != part) continue;
        found = true;
        if (p.material >= 0 && static_cast<std::size_t>(p.material) < model->materials.size()) {
          base = model->materials[static_cast<std::size_t>(p.material)].baseColor;
        }
      }
    }
    bool hidden = false;
    for (const MaterialLook& look : looks) {
      if (look.material.empty() || look.material != part) continue;
      hidden = look.hidden;
      base = look.color;
    }
    // A hidden part still takes its place, marked by an alpha of -1, so the colours stay in step
    // with the order of PartNames.
    f.partColours.push_back(hidden ? glm::vec4(0.0f, 0.0f, 0.0f, -1.0f) : base * tint);
  }
  out.push_back(std::move(f));
  return true;
}

void AddModelIds(const model::ModelRenderer& renderer, const std::function<std::uint32_t(int node)>& idOfNode,
                 MeshData& out, const std::vector<MaterialLook>& looks) {
  PoseEach(renderer, [&](const model::Primitive& p, const std::vector<Posed>& posed) {
    for (const MaterialLook& look : looks) {
      if (look.hidden && !p.part.empty() && look.material == p.part) return;
    }
    // Adding to t, rather than subtracting from the size, keeps an empty list from wrapping round,
    // and an incomplete last triple is dropped.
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

// The lowest byte goes into red: 66051 (0x010203) gives 3/255, 2/255 and 1/255. Bits above the
// 24th are lost, so ids differing only there share a colour.
glm::vec4 IdColor(std::uint32_t id) {
  return {static_cast<float>(id & 0xffu) / 255.0f, static_cast<float>((id >> 8) & 0xffu) / 255.0f,
          static_cast<float>((id >> 16) & 0xffu) / 255.0f, 1.0f};
}

// Undoes IdColor for a pixel stored as 8 bits a channel: 3, 2, 1 gives 3 + 512 + 65536 = 66051.
// Alpha is ignored. A blended or smoothed pixel would read as some other id.
std::uint32_t IdOfPixel(const unsigned char rgba[4]) {
  return std::uint32_t(rgba[0]) | std::uint32_t(rgba[1]) << 8 | std::uint32_t(rgba[2]) << 16;
}

}  // namespace rl::view
