/*
 * Puts a model's pictures and primitives on the GPU and draws them part by part, and merges them
 * into a single mesh when the model qualifies for posing there. The constructor uploads the
 * pictures, frees their pixels, builds one mesh per node and primitive, then tries the merged
 * mesh. Draw pairs each part with its node's matrix from the pose and passes the result to the
 * caller's callbacks. The cache builds on the first Get and returns the same object until the
 * model is forgotten.
 */
#include "render/GpuModel.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Assets.h"
#include "model/GlbLoader.h"

namespace rl::gfx {
namespace {

// False also for a picture whose pixels were released, which is how the constructor notices one. A
// 2 by 2 picture needs 16 bytes; the cast makes the product run in size_t rather than int.
bool HasPixels(const model::Texture& t) {
  return t.width > 0 && t.height > 0 && t.rgba.size() == static_cast<std::size_t>(t.width) * t.height * 4;
}

// The picture the model's drawn primitives share: -1 for none, -2 when they differ.
int SharedPicture(const model::Model& m) {
  int shared = -1;
  bool first = true;
  for (const model::Node& node : m.nodes) {
    if (node.mesh < 0 || static_cast<std::size_t>(node.mesh) >= m.meshes.size()) continue;
    for (const model::Primitive& p : m.meshes[static_cast<std::size_t>(node.mesh)].primitives) {
      const bool known = p.material >= 0 && static_cast<std::size_t>(p.material) < m.materials.size();
      // Without uvs a primitive counts as untextured, whatever its material says. Pictures 3 and 3
      // give 3, but 3 and -1 give -2.
      const int texture = known && !p.uvs.empty() ? m.materials[static_cast<std::size_t>(p.material)].texture : -1;
      if (first) shared = texture;
      if (texture != shared) return -2;
      first = false;
    }
  }
  return shared;
}

}  // namespace

bool GpuModel::CanSkin(const model::Model& m) {
  if (m.placeholder || m.skins.size() != 1 || m.skins[0].joints.size() > kMaxFigureJoints) return false;
  if (m.PartNames().size() > kMaxFigureParts || SharedPicture(m) == -2) return false;
  bool any = false;
  for (const model::Node& node : m.nodes) {
    if (node.mesh < 0 || static_cast<std::size_t>(node.mesh) >= m.meshes.size()) continue;
    for (const model::Primitive& p : m.meshes[static_cast<std::size_t>(node.mesh)].primitives) {
      // Equal lengths let the loop below, and later UploadSkinned, index joints and weights by
      // vertex without a check.
      if (node.skin != 0 || p.joints.size() != p.positions.size() || p.weights.size() != p.positions.size()) {
        return false;
      }
      for (std::size_t v = 0; v < p.positions.size(); ++v) {
        // The first slot must carry practically the whole weight, since only that joint reaches
        // the merged mesh: 0.6 and 0.4 over two joints is refused.
        if (p.weights[v].x < 0.999f || p.joints[v].x >= m.skins[0].joints.size()) return false;
      }
      any = true;
    }
  }
  return any;
}

GpuModel::GpuModel(model::Model& source) {
  // An earlier GL context already took the pictures: read them again for this one.
  std::optional<model::Model> reread;
  bool released = false;
  for (const model::Texture& t : source.textures) released = released || !HasPixels(t);
  if (released && !source.placeholder) {
    std::string problem;
    reread = model::LoadGlbFile(AssetCatalog::PathOf(source.assetName, ".glb"), source.assetName, problem);
  }
  // Materials refer to pictures by index, so a reread file counts only if it has as many pictures
  // as the source.
  const std::vector<model::Texture>& pictures =
      reread && reread->textures.size() == source.textures.size() ? reread->textures : source.textures;
  for (const model::Texture& t : pictures) {
    if (HasPixels(t)) {
      textures_.push_back(GlTexture::FromRgba(t.rgba.data(), t.width, t.height, true, false));
    } else {
      // An empty slot keeps later indices in step with the materials; Draw binds the fallback for
      // it.
      textures_.emplace_back();
    }
  }
  // Only after the uploads, because pictures may refer to the source's own textures.
  source.ReleasePixels();
  for (std::size_t n = 0; n < source.nodes.size(); ++n) {
    const int meshIndex = source.nodes[n].mesh;
    if (meshIndex < 0 || static_cast<std::size_t>(meshIndex) >= source.meshes.size()) continue;
    for (const model::Primitive& p : source.meshes[static_cast<std::size_t>(meshIndex)].primitives) {
      glm::vec4 colour(1.0f);
      int texture = -1;
      std::string material;
      if (p.material >= 0 && static_cast<std::size_t>(p.material) < source.materials.size()) {
        colour = source.materials[static_cast<std::size_t>(p.material)].baseColor;
        texture = source.materials[static_cast<std::size_t>(p.material)].texture;
      }
      // This holds the primitive's part name, not its material's: Draw compares it with
      // PartMotion's material.
      material = p.part;
      MeshData data;
      data.vertices.resize(p.positions.size());
      for (std::size_t i = 0; i < p.positions.size(); ++i) {
        MeshVertex& v = data.vertices[i];
        v.position = p.positions[i];
        if (i < p.normals.size()) v.normal = p.normals[i];
        if (i < p.uvs.size()) v.uv = p.uvs[i];
        v.color = colour;
      }
      data.indices = p.indices;
      Part part;
      part.node = static_cast<int>(n);
      part.texture = texture;
      part.material = std::move(material);
      part.mesh.Upload(data);
      parts_.push_back(std::move(part));
    }
  }
  UploadSkinned(source);
}

void GpuModel::UploadSkinned(const model::Model& source) {
  if (!CanSkin(source)) return;
  const std::vector<std::string> names = source.PartNames();
  MeshData data;
  for (const model::Node& node : source.nodes) {
    if (node.mesh < 0) continue;
    for (const model::Primitive& p : source.meshes[static_cast<std::size_t>(node.mesh)].primitives) {
      const auto part = static_cast<float>(std::find(names.begin(), names.end(), p.part) - names.begin());
      // Indices in the merged mesh are shifted by the vertices already there: after 100 of them,
      // corner 5 becomes 105.
      const auto first = static_cast<std::uint32_t>(data.vertices.size());
      for (std::size_t i = 0; i < p.positions.size(); ++i) {
        MeshVertex v;
        v.position = p.positions[i];
        if (i < p.normals.size()) v.normal = p.normals[i];
        if (i < p.uvs.size()) v.uv = p.uvs[i];
        v.color = glm::vec4(static_cast<float>(p.joints[i].x), part, 0.0f, 1.0f);
        data.vertices.push_back(v);
      }
      for (std::size_t t = 0; t + 2 < p.indices.size(); t += 3) {
        const std::uint32_t* corner = p.indices.data() + t;
        // A corner past this primitive's own vertices could, once shifted, land on another
        // primitive's, so the whole triangle is dropped.
        if (corner[0] >= p.positions.size() || corner[1] >= p.positions.size() || corner[2] >= p.positions.size())
          continue;
        for (int k = 0; k < 3; ++k) data.indices.push_back(first + corner[k]);
      }
    }
  }
  skinned_.Upload(data);
  skinnedTexture_ = TextureId(SharedPicture(source));
}

GpuModel::~GpuModel() {
  for (GlTexture& t : textures_) t.Release();
}

void GpuModel::Draw(const model::Pose& pose, const glm::mat4& placement, GLuint fallback,
                    const std::function<void(const glm::mat4&)>& setModel, const std::vector<PartMotion>& moved,
                    const std::function<void(const glm::vec4&)>& setTint) const {
  for (const Part& part : parts_) {
    const auto node = static_cast<std::size_t>(part.node);
    glm::mat4 at = placement;
    glm::vec4 tint(1.0f);
    for (const PartMotion& m : moved) {
      // Motions for the same part stack in list order, so the later one acts on the part first,
      // and their tints multiply. An unnamed part takes none.
      if (part.material.empty() || m.material != part.material) continue;
      at = at * m.motion;
      tint *= m.tint;
    }
    if (setTint) setTint(tint);
    setModel(node < pose.nodeWorld.size() ? at * pose.nodeWorld[node] : at);
    const bool textured = part.texture >= 0 && static_cast<std::size_t>(part.texture) < textures_.size() &&
                          textures_[static_cast<std::size_t>(part.texture)].id != 0;
    glBindTexture(GL_TEXTURE_2D, textured ? textures_[static_cast<std::size_t>(part.texture)].id : fallback);
    part.mesh.Draw();
  }
}

GLuint GpuModel::TextureId(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < textures_.size()
             ? textures_[static_cast<std::size_t>(index)].id
             : 0;
}

const GpuModel& GpuModelCache::Get(const std::shared_ptr<model::Model>& source) {
  // A new key yields an entry with no gpu, which triggers the build. The reference handed out
  // survives later Gets, since the map holds only a pointer to the object.
  Entry& e = models_[source.get()];
  if (e.gpu == nullptr) {
    e.source = source;
    e.gpu = std::make_unique<GpuModel>(*source);
  }
  return *e.gpu;
}

}  // namespace rl::gfx
