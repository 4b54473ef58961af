#pragma once

// A model's meshes and pictures on the GPU, made once per model and shared by
// every draw of it. The model's decoded pictures are freed once uploaded.
//
//   const gfx::GpuModel& gpu = models.Get(*model);       // models: a GpuModelCache
//   gpu.Draw(pose, placement, [&](const glm::mat4& m) { /* set uModel */ });

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "model/Model.h"
#include "render/GlTexture.h"
#include "render/GpuMesh.h"
#include "render/WorldFrame.h"

namespace rl::gfx {

class GpuModel {
 public:
  explicit GpuModel(model::Model& source);
  GpuModel(const GpuModel&) = delete;
  GpuModel& operator=(const GpuModel&) = delete;
  ~GpuModel();

  // One draw per primitive; `setModel` receives each part's matrix (placement times the
  // motion `moved` names for its part, times its node's pose) before it is drawn,
  // `setTint` (when given) the tint `moved` names for it, else white;
  // `fallback` is bound where a part has no picture.
  void Draw(const model::Pose& pose, const glm::mat4& placement, GLuint fallback,
            const std::function<void(const glm::mat4&)>& setModel, const std::vector<PartMotion>& moved = {},
            const std::function<void(const glm::vec4&)>& setTint = {}) const;
  // The uploaded picture `index` of the model; 0 when it has none there.
  GLuint TextureId(int index) const;

  // Whether the GPU can pose it (see SkinnedFigure): one skin of at most kMaxFigureJoints joints,
  // every drawn vertex on one joint alone, at most kMaxFigureParts parts, at most one picture.
  static bool CanSkin(const model::Model& m);
  // The whole model in one mesh for that: each vertex's colour slot carries its joint (x) and
  // part (y) for the skinning shader; empty when it cannot be skinned so.
  const GpuMesh& skinned() const { return skinned_; }
  GLuint skinnedTexture() const { return skinnedTexture_; }

 private:
  void UploadSkinned(const model::Model& source);

  struct Part {
    int node = -1;
    int texture = -1;
    std::string material;
    GpuMesh mesh;
  };
  std::vector<Part> parts_;
  std::vector<GlTexture> textures_;
  GpuMesh skinned_;
  GLuint skinnedTexture_ = 0;
};

// Keyed by the model's address, which the model library keeps for the program's life.
class GpuModelCache {
 public:
  const GpuModel& Get(const std::shared_ptr<model::Model>& source);
  void Forget(const model::Model* source) { models_.erase(source); }

 private:
  struct Entry {
    std::shared_ptr<model::Model> source;  // keeps the key alive
    std::unique_ptr<GpuModel> gpu;
  };
  std::unordered_map<const model::Model*, Entry> models_;
};

}  // namespace rl::gfx
