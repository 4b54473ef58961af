#pragma once

// One frame of the 3D world as the renderer draws it: the camera, the
// moving things as plain triangles, lights, particles and screen overlays.
// The world view fills it every frame; the level's static geometry is handed
// over once (WorldRenderer::Prepare) and named here by its handle.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "model/Model.h"
#include "render/MeshData.h"
#include "render/RenderQuality.h"

namespace rl::gfx {

// Triangles of models posed on the CPU, in world space, sharing one model picture.
struct ModelBatch {
  std::shared_ptr<model::Model> model;  // keeps the picture's owner alive while drawn
  int texture = -1;                     // into model->textures; -1: colours alone
  MeshData mesh;
};

// Point lights a frame may carry; the world shader is built for this many.
inline constexpr std::size_t kMaxLights = 8;

struct PointLight {
  glm::vec3 position{0.0f};
  float radius = 3.0f;
  glm::vec3 color{1.0f};
};

// How a sprite's square is filled: a soft round puff, a billowing cloud, a ball of fire
// hot at its heart, or a small hard-edged chunk (debris, sparks, chips).
enum class SpriteShape : std::uint8_t { Puff, Smoke, Fire, Chunk };

// A camera-facing square: smoke, dust, sparks, muzzle flashes.
struct SpriteParticle {
  glm::vec3 position{0.0f};
  float size = 0.1f;
  glm::vec4 color{1.0f};
  bool additive = false;  // glows (flashes, sparks) rather than covers
  SpriteShape shape = SpriteShape::Puff;
};

// A mark laid on a surface: drawn flat on it, over what the lit pass drew there.
enum class DecalKind : std::uint8_t { BulletHole, Scorch, Footprint };

struct Decal {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // out of the surface
  glm::vec3 along{0.0f, 0.0f, 1.0f};   // the mark's up on the surface (a footprint's toe)
  float size = 0.1f;                   // across, world units
  float alpha = 1.0f;
  DecalKind kind = DecalKind::BulletHole;
};

// The static geometry the renderer holds, as given to WorldRenderer::Prepare; 0: none.
using LevelHandle = std::uint32_t;

// The light and air of a level; without a level the renderer uses these defaults.
struct Environment {
  glm::vec3 skyTop{0.3f, 0.45f, 0.65f};
  glm::vec3 skyHorizon{0.7f, 0.75f, 0.8f};
  glm::vec3 fog{0.43f, 0.45f, 0.5f};
  float fogDistance = 16.0f;             // the haze is whole a quarter further on
  glm::vec3 ground{0.3f, 0.28f, 0.24f};  // what the floor bounces up
  glm::vec3 sun{1.0f};
  float sunYawDegrees = 34.377f;  // from +z toward +x
  float sunElevationDegrees = 51.566f;
  // The high setting's look: the light is scaled by `exposure`, its highlights rolled off by
  // a tone curve, then tinted, saturated and given contrast round mid-grey; clouds cover
  // `cloudCover` of the sky (0 to 1). The low setting draws neither.
  float exposure = 1.0f;
  glm::vec3 tint{1.0f};
  float saturation = 1.0f;
  float contrast = 1.0f;
  float cloudCover = 0.35f;
};

// A part of the held model moved from where the model has it (a reload's magazine and
// hand), found by its part's name (model::Primitive::part); `motion` applies in the model's own space, and
// `tint` multiplies its colours (the sleeves of the story's jacket).
struct PartMotion {
  std::string material;
  glm::mat4 motion{1.0f};
  glm::vec4 tint{1.0f};
};

// A skinned model posed on the GPU: its joints' matrices and its parts' colours go to the
// vertex shader, one draw for the whole figure. Only for models GpuModel::CanSkin takes.
inline constexpr std::size_t kMaxFigureJoints = 32;
inline constexpr std::size_t kMaxFigureParts = 8;

struct SkinnedFigure {
  std::shared_ptr<model::Model> model;
  glm::mat4 placement{1.0f};           // model space to the world
  std::vector<glm::mat4> joints;       // the first skin's, joint world times inverse bind, in model space
  std::vector<glm::vec4> partColours;  // by model::Model::PartNames; alpha below 0 leaves the part out
  glm::vec4 flash{0.0f};               // mixed into every colour by its alpha
};

struct WorldFrame {
  RenderQuality quality;
  LevelHandle level = 0;  // drawn with its sun shadow when the quality has one
  Environment environment;
  glm::vec3 eye{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  float fovYDegrees = 45.0f;
  MeshData actors;                 // world space
  std::vector<ModelBatch> models;  // world space, one draw per model picture
  std::vector<SkinnedFigure> figures;
  // The weapon in hand, in eye space (x right, y up, z forward); no model: none.
  std::shared_ptr<model::Model> weapon;
  model::Pose weaponPose;
  glm::mat4 weaponPlacement{1.0f};
  std::vector<PartMotion> weaponParts;
  float weaponFovYDegrees = 50.0f;
  std::vector<SpriteParticle> weaponParticles;  // eye space, drawn with the weapon (its muzzle flash)
  std::vector<PointLight> lights;
  std::vector<SpriteParticle> particles;
  std::vector<Decal> decals;  // world space
  float clock = 0.0f;         // seconds, moves the clouds
  bool scope = false;
  glm::vec4 screenTint{0.0f};  // over everything (pain, death)
  // A studio picture (the shop's weapons): the weapon alone on a flat backdrop, lit by a
  // neutral light from the front with no fog; no sky, level, actors or particles.
  bool studio = false;
  glm::vec3 backdrop{0.0f};
};

}  // namespace rl::gfx
