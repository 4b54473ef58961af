#pragma once

// The first-person picture of a level: the active GridMap in 3D seen from the
// MouseLook camera, the enemies, grenades, flashes and particles, the weapon
// in hand and the scope. Put one on any object of a level scene; while it is
// enabled it is the current rl::WorldView and the renderer draws it beneath
// the canvases.
//
//   { "type": "LevelView", "fieldOfView": 75 }
//
// `fieldOfView` is horizontal for a 16:9 picture; other shapes keep the
// vertical one. How much the GPU spends is `quality`, which the level sets
// from the player's graphics setting.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WorldView.h"
#include "render/WorldFrame.h"
#include "view/LevelEffects.h"

namespace rl::fps {
class GridMap;
struct Weapon;
}  // namespace rl::fps

namespace rl::view {

// The player's sleeves in the story's jacket ("Harbor"); olive for a story without one.
glm::vec4 SleeveColour(const std::string& story);

class LevelView : public Behaviour<LevelView>, public WorldView {
 public:
  static constexpr const char* kTypeName = "LevelView";

  float fieldOfView = 75.0f;  // horizontal, degrees
  bool drawWeapon = true;
  gfx::RenderQuality quality;  // set by the level, not authored
  // Soldiers posed by the GPU (their joints handed over); off, posed here into triangles.
  bool gpuSkinning = true;

  // The story the level belongs to ("Harbor"): its soldiers wear that story's cut, set by the level.
  void SetStory(const std::string& storyName);
  const std::string& story() const { return story_; }

  LevelView() = default;
  LevelView(const LevelView& other);
  ~LevelView() override;
  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void Draw(const Rect& area, int outputWidth, int outputHeight) override;
  // Field of view in use this frame (narrower while zoomed), horizontal degrees.
  float CurrentFieldOfView() const;
  // What the renderer is given this frame; public for the benchmarks and tests.
  void BuildFrame(gfx::WorldFrame& frame) const;
  const gfx::ParticleField& particles() const { return effects_.particles(); }
  const LevelEffects& effects() const { return effects_; }
  LevelEffects& effects() { return effects_; }

 private:
  // Hands the active map's geometry to the renderer when it is not the one it holds.
  void PrepareLevel();
  void AddActors(gfx::WorldFrame& frame) const;
  // Returns where its muzzle is in the world (for the flash's light); the eye's front when none is drawn.
  glm::vec3 AddWeapon(gfx::WorldFrame& frame) const;
  void AddLights(gfx::WorldFrame& frame, glm::vec3 muzzle) const;
  void SpawnShotEffects();
  // Flakes in a box that moves with the eye, each falling on its own loop of the clock.
  void AddSnow(gfx::WorldFrame& frame) const;

  // The first-person model of the weapon in hand, looked up when the weapon changes.
  struct Held {
    std::string name;
    std::shared_ptr<model::Model> model;
    model::Pose pose;
    glm::vec3 muzzleAt{0.0f};  // in the model's space
    glm::vec3 sightAt{0.0f};
    glm::vec3 supportAt{0.0f};   // where the other hand holds
    glm::vec3 magazineAt{0.0f};  // the magazine's middle, or where a gun without one is fed
    glm::mat4 fit{1.0f};         // applied to the model's own space (the placeholder's)
  };
  const Held& HeldModel(const fps::Weapon& weapon) const;

  mutable Held held_;
  std::string story_;
  int squadBlastSeen_ = 0;  // the squad's last blast already set off in the effects
  LevelEffects effects_;
  const fps::GridMap* effectsMap_ = nullptr;  // the map the effects were left on
  // The geometry handed to the renderer, and what it was made from.
  gfx::LevelHandle level_ = 0;
  const fps::GridMap* levelMap_ = nullptr;
  std::vector<std::string> levelRows_;
  float lastMuzzle_ = 0.0f;
  glm::vec2 sway_{0.0f};
  float walk_ = 0.0f;
  float weatherClock_ = 0.0f;
};

}  // namespace rl::view
