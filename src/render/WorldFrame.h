#pragma once

// One frame of the 3D world as the renderer draws it: the camera, the
// moving things as plain triangles, lights, particles and screen overlays.
// The level view fills it from the kits every frame; the renderer keeps the
// level's static geometry itself.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "model/Model.h"
#include "render/MeshData.h"
#include "render/ModelFigures.h"

namespace rl::fps {
class GridMap;
}

namespace rl::gfx {

struct PointLight {
  glm::vec3 position{0.0f};
  float radius = 3.0f;
  glm::vec3 color{1.0f};
};

// A camera-facing square: smoke, dust, sparks, muzzle flashes.
struct SpriteParticle {
  glm::vec3 position{0.0f};
  float size = 0.1f;
  glm::vec4 color{1.0f};
  bool additive = false;  // glows (flashes, sparks) rather than covers
};

struct WorldFrame {
  const fps::GridMap* map = nullptr;
  glm::vec3 eye{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  float pitchDegrees = 0.0f;
  float fovYDegrees = 45.0f;
  MeshData actors;                 // world space
  std::vector<ModelBatch> models;  // world space, one draw per model picture
  // The weapon in hand, in eye space (x right, y up, z forward); no model: none.
  std::shared_ptr<model::Model> weapon;
  model::Pose weaponPose;
  glm::mat4 weaponPlacement{1.0f};
  float weaponFovYDegrees = 50.0f;
  std::vector<SpriteParticle> weaponParticles;  // eye space, drawn with the weapon (its muzzle flash)
  std::vector<PointLight> lights;
  std::vector<SpriteParticle> particles;
  bool scope = false;
  glm::vec4 screenTint{0.0f};  // over everything (pain, death)
  // A studio picture (the shop's weapons): the weapon alone on a flat backdrop, lit by a
  // neutral light from the front with no fog; no sky, level, actors or particles.
  bool studio = false;
  glm::vec3 backdrop{0.0f};
};

}  // namespace rl::gfx
