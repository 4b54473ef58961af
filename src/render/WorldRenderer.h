#pragma once

// Draws a WorldFrame: the sun's shadow map, the level's walls, floor and
// ceilings (darkened by their baked occlusion), the moving things, the marks
// on surfaces, the sky, particles, then the weapon in hand in its own pass
// (own field of view, depth cleared so it never enters a wall), into an
// off-screen picture at the quality's scale that the canvas pass puts on
// screen. The high setting adds soft sun shadows, clouds, and a tone curve
// and colour grade over the world and sky alike. One lives with the GL
// context; world views find it by Active().
//
//   gfx::WorldRenderer* r = gfx::WorldRenderer::Active();
//   gfx::LevelHandle level = r->Prepare(levelMesh);    // at level load
//   frame.level = level;
//   r->Draw(frame, area, outputWidth, outputHeight);
//
// Every pass declares its GL state (kPasses in the source) and sets it through
// GlState, so none depends on what the one before left.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Math.h"
#include "render/DynamicResolution.h"
#include "render/GlProgram.h"
#include "render/GlTexture.h"
#include "render/GpuMesh.h"
#include "render/GpuModel.h"
#include "render/LevelMesh.h"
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
  bool ok() const { return lit_.program.ok(); }

  // `area` is in output pixels, y down.
  void Draw(const WorldFrame& frame, const Rect& area, int outputWidth, int outputHeight);
  // Puts a level's static geometry on the GPU now (level load), replacing the one held;
  // frames name it by the handle returned.
  LevelHandle Prepare(const LevelMesh& mesh);
  // Whether `level` is the geometry held now (another view may have replaced it).
  bool Holds(LevelHandle level) const { return level != 0 && level == level_.handle; }
  // Puts a model on the GPU now (level load), not when it is first drawn.
  void Prepare(const std::shared_ptr<model::Model>& model) { models_.Get(model); }
  // Drivers that build their code for a pass on its first draw (Mesa's CPU
  // rasterizer: a tenth of a second for a level's first picture) do it here:
  // each call draws a small made-up scene through every pass at one quality,
  // `inUse` last, and keeps only the off-screen picture a level draws
  // into. Called outside levels, after the first picture, before the screen is cleared.
  void WarmUp(const Rect& area, int outputWidth, int outputHeight, RenderQuality inUse);
  bool warm() const { return warmHigh_ && warmLow_; }
  // The render scale that keeps the high setting's frames short (off unless enabled).
  DynamicResolution& dynamicResolution() { return dynamic_; }
  const DynamicResolution& dynamicResolution() const { return dynamic_; }

  // Something else drawn in this context (a test's pass), freed with the renderer
  // while the context still stands. Made on first use.
  struct Attachment {
    virtual ~Attachment() = default;
  };
  template <class T>
  T& Attached() {
    for (const auto& a : attachments_) {
      if (auto* found = dynamic_cast<T*>(a.get())) return *found;
    }
    attachments_.push_back(std::make_unique<T>());
    return static_cast<T&>(*attachments_.back());
  }

 private:
  struct LitUniforms {
    GLint viewProj = -1, model = -1, lightViewProj = -1, texture = -1, shadow = -1, sunDirection = -1, sunColor = -1,
          skyAmbient = -1, groundAmbient = -1, eye = -1, fogColor = -1, fogDistance = -1, specular = -1,
          lightCount = -1, lightPositions = -1, lightColors = -1, material = -1, materialScale = -1, normalMap = -1,
          tint = -1, joints = -1, partColors = -1, flash = -1, occlusion = -1, occlusionRect = -1,
          occlusionStrength = -1, floorY = -1, shadowTexel = -1, shadowDepth = -1;
  };
  // The high setting's finish, in the world's and the sky's programs alike.
  struct GradeUniforms {
    GLint exposure = -1, matrix = -1, offset = -1;
  };
  struct Lit {
    GlProgram program;
    LitUniforms u;
    GradeUniforms grade;
  };
  struct DepthUniforms {
    GLint lightViewProj = -1, model = -1, joints = -1, partColors = -1;
  };
  struct SkyUniforms {
    GLint inverseViewProj = -1, top = -1, horizon = -1, sunDirection = -1, sunColor = -1, fogColor = -1, clouds = -1,
          cloudCover = -1, clock = -1;
    GradeUniforms grade;
  };
  struct Sky {
    GlProgram program;
    SkyUniforms u;
  };
  struct DecalUniforms {
    GLint viewProj = -1, eye = -1, fogDistance = -1, shade = -1;
  };
  struct ParticleUniforms {
    GLint viewProj = -1;
  };
  struct StaticBatch {
    std::string texture;
    std::string picture;  // the surface's own picture, which Low draws in place of its material
    float specular = 0.1f;
    float pictureSpecular = 0.1f;  // Low's highlight, with the picture
    int material = 0;              // the lit shader's uMaterial: 0 its picture, 1 a material by uv, 2 by world position
    std::string normalMap;         // roughness in its alpha
    GpuMesh mesh;
  };
  struct HeldLevel {
    LevelHandle handle = 0;
    std::vector<StaticBatch> batches;  // the floor first
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    GlTexture occlusion;                  // none: the white picture, nothing darkened
    glm::vec4 occlusionRect{0, 0, 1, 1};  // as the lit shader's uOcclusionRect
  };
  bool BuildPrograms();
  void MakeCloudTexture();
  void SetGrade(const GradeUniforms& g, const Environment& env);
  void DecalPass(const WorldFrame& frame);
  void EnsureShadowMap(int size);
  void ReleaseShadowMap();
  void ShadowPass(const WorldFrame& frame, int size);
  void SkyPass(const WorldFrame& frame);
  void LitPass(const WorldFrame& frame);
  void ParticlePass(const WorldFrame& frame);
  // Camera-facing squares seen by `viewProj`, `right` and `up` spanning the screen, `forward` sorting them.
  void DrawSprites(const std::vector<SpriteParticle>& sprites, const glm::mat4& viewProj, glm::vec3 eye,
                   glm::vec3 forward, glm::vec3 right, glm::vec3 up);
  void WeaponPass(const WorldFrame& frame);
  // Binds the world program for the pass (with or without the sun's shadow) and its lights;
  // `occluded` lays the level's corners' darkness over it (the world, not the weapon in hand);
  // `skinned`: the build that poses SkinnedFigures.
  const Lit& SetLighting(const WorldFrame& frame, bool shadows, bool occluded, bool skinned = false);
  // The frame's figures, one draw each, through the bound skinning program's slots.
  void DrawFigures(const WorldFrame& frame, GLint model, GLint joints, GLint partColors, GLint flash, bool textured);
  void Overlays(const WorldFrame& frame, const Rect& area, QuadBatch& batch);
  GLuint TextureOf(const std::string& name);
  GLuint TextureOf(const ModelBatch& batch);
  void UploadModels(const WorldFrame& frame);
  void DrawModels(bool textured);
  bool drawsLevel(const WorldFrame& frame) const { return Holds(frame.level); }

  QuadBatch batch_;
  Lit lit_;
  Lit litShadowed_;
  Lit litGraded_;  // the high setting's weapon: finished as the world is, without its shadow
  Lit litSkinned_;
  Lit litShadowedSkinned_;
  GlProgram depth_;
  DepthUniforms depthU_;
  GlProgram depthSkinned_;
  DepthUniforms depthSkinnedU_;
  Sky sky_;
  Sky skyGraded_;
  GlProgram decals_;
  DecalUniforms decalU_;
  GpuMesh decalMesh_;
  GlTexture clouds_;
  GlProgram particles_;
  ParticleUniforms particleU_;
  std::shared_ptr<const GlTexture> white_;
  GLuint emptyVao_ = 0;
  RenderTarget target_;
  GLuint shadowMap_ = 0;
  GLuint shadowFramebuffer_ = 0;
  int shadowSize_ = 0;
  bool shadowsThisFrame_ = false;
  bool warmHigh_ = false;
  bool warmLow_ = false;
  SpriteTextures textures_;
  HeldLevel level_;
  LevelHandle lastHandle_ = 0;
  GpuMesh actors_;
  std::vector<GpuMesh> modelMeshes_;
  std::vector<GLuint> modelMeshTextures_;
  GpuModelCache models_;
  GpuMesh particleMesh_;
  DynamicResolution dynamic_;
  glm::mat4 view_{1.0f};
  glm::mat4 viewProj_{1.0f};
  glm::mat4 lightViewProj_{1.0f};
  float shadowTexel_ = 0.05f;  // one texel of the sun's picture, world units
  float shadowDepth_ = 0.01f;  // its depth range (0 to 1) per world unit
  glm::vec3 sunDirection_{0.0f, 1.0f, 0.0f};
  std::vector<std::unique_ptr<Attachment>> attachments_;
};

}  // namespace rl::gfx
