#pragma once

// Draws a WorldFrame: the sun's shadow map, the sky, the level's walls, floor
// and ceilings, the moving things, particles, then the weapon in hand in its
// own pass (own field of view, depth cleared so it never enters a wall), into
// an off-screen picture at the quality's scale that the canvas pass puts on
// screen. One lives with the GL context; level views find it by Active().
//
//   gfx::WorldRenderer* r = gfx::WorldRenderer::Active();
//   if (r != nullptr) r->Draw(frame, area, outputWidth, outputHeight);

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Math.h"
#include "render/GlTexture.h"
#include "render/GpuMesh.h"
#include "render/GpuModel.h"
#include "render/LevelMesh.h"
#include "render/PickPass.h"
#include "render/QuadBatch.h"
#include "render/RenderTarget.h"
#include "render/SpriteTextures.h"
#include "render/WorldFrame.h"

namespace rl::gfx {

class WorldRenderer {
 public:
  WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;
  ~WorldRenderer();

  static WorldRenderer* Active();
  bool ok() const { return lit_.program != 0; }

  // `area` is in output pixels, y down.
  void Draw(const WorldFrame& frame, const Rect& area, int outputWidth, int outputHeight);
  // The camera of the last frame drawn (for picking).
  const glm::mat4& viewProjection() const { return viewProj_; }
  // Builds the static geometry of `map` now (level load), not on the first frame.
  void Prepare(const fps::GridMap& map);
  // Puts a model on the GPU now (level load), not when it is first drawn.
  void Prepare(const std::shared_ptr<model::Model>& model) { models_.Get(model); }
  // Drivers that build their code for a pass on its first draw (Mesa's CPU
  // rasterizer: a tenth of a second for a level's first picture) do it here:
  // each call draws a small made-up scene through every pass at one quality,
  // the one in use last, and keeps only the off-screen picture a level draws
  // into. Called outside levels (start-up, menu), before the screen is cleared.
  void WarmUp(const Rect& area, int outputWidth, int outputHeight);
  bool warm() const { return warmHigh_ && warmLow_; }
  SpriteTextures& textures() { return textures_; }
  PickPass& picker() { return picker_; }

 private:
  struct Program {
    GLuint program = 0;
    GLint viewProj = -1, model = -1, lightViewProj = -1, texture = -1, shadow = -1, sunDirection = -1, sunColor = -1,
          skyAmbient = -1, groundAmbient = -1, eye = -1, fogColor = -1, fogDistance = -1, specular = -1,
          lightCount = -1, lightPositions = -1, lightColors = -1, inverseViewProj = -1, top = -1, horizon = -1;
  };
  struct StaticBatch {
    std::string texture;
    float specular = 0.1f;
    GpuMesh mesh;
  };
  void Build(Program& p, const char* name, const char* vs, const char* fs);
  void EnsureLevel(const fps::GridMap& map);
  void EnsureShadowMap();
  void ReleaseShadowMap();
  void ShadowPass(const WorldFrame& frame);
  void SkyPass(const WorldFrame& frame);
  void LitPass(const WorldFrame& frame);
  void ParticlePass(const WorldFrame& frame);
  // Camera-facing squares seen by `viewProj`, `right` and `up` spanning the screen, `forward` sorting them.
  void DrawSprites(const std::vector<SpriteParticle>& sprites, const glm::mat4& viewProj, glm::vec3 eye,
                   glm::vec3 forward, glm::vec3 right, glm::vec3 up);
  void WeaponPass(const WorldFrame& frame);
  // Binds the world program for the pass (with or without the sun's shadow) and its lights.
  const Program& SetLighting(const WorldFrame& frame, bool shadows);
  void Overlays(const WorldFrame& frame, const Rect& area, QuadBatch& batch);
  GLuint TextureOf(const std::string& name);
  GLuint TextureOf(const ModelBatch& batch);
  void UploadModels(const WorldFrame& frame);
  void DrawModels(bool textured);

  QuadBatch batch_;
  Program lit_;
  Program litShadowed_;
  Program depth_;
  Program sky_;
  Program particles_;
  GLuint white_ = 0;
  GLuint emptyVao_ = 0;
  RenderTarget target_;
  GLuint shadowMap_ = 0;
  GLuint shadowFramebuffer_ = 0;
  int shadowSize_ = 0;
  bool shadowsThisFrame_ = false;
  bool warmHigh_ = false;
  bool warmLow_ = false;
  SpriteTextures textures_;
  PickPass picker_;
  const fps::GridMap* levelMap_ = nullptr;
  std::vector<std::string> levelRows_;
  std::vector<StaticBatch> level_;
  glm::vec3 boundsMin_{0.0f};
  glm::vec3 boundsMax_{0.0f};
  GpuMesh actors_;
  std::vector<GpuMesh> modelMeshes_;
  std::vector<GLuint> modelMeshTextures_;
  GpuModelCache models_;
  GpuMesh particleMesh_;
  glm::mat4 view_{1.0f};
  glm::mat4 viewProj_{1.0f};
  glm::mat4 lightViewProj_{1.0f};
  glm::vec3 sunDirection_{0.0f, 1.0f, 0.0f};
};

}  // namespace rl::gfx
