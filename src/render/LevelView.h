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
// vertical one. How much the GPU spends follows gfx::RenderQuality.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WorldView.h"
#include "render/ParticleField.h"
#include "render/WorldFrame.h"

namespace rl::fps {
struct Weapon;
}

namespace rl::gfx {

class LevelView : public Behaviour<LevelView>, public WorldView {
 public:
  static constexpr const char* kTypeName = "LevelView";

  float fieldOfView = 75.0f;  // horizontal, degrees
  bool drawWeapon = true;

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
  void BuildFrame(WorldFrame& frame) const;
  const ParticleField& particles() const { return particles_; }

  // What the crosshair is on in this frame's picture: the object of the model
  // drawn there and the body part whose bones that triangle follows (null for
  // gear such as the rifle). Both null for nothing, a wall, or no GL context.
  struct Picked {
    GameObject* object = nullptr;
    GameObject* part = nullptr;
  };
  Picked PickCentre() const;

 private:
  void AddActors(WorldFrame& frame) const;
  // Returns where its muzzle is in the world (for the flash's light); the eye's front when none is drawn.
  glm::vec3 AddWeapon(WorldFrame& frame) const;
  void AddLights(WorldFrame& frame, glm::vec3 muzzle) const;
  void SpawnShotEffects();
  // Flakes in a box that moves with the eye, each falling on its own loop of the clock.
  void AddSnow(WorldFrame& frame) const;

  // The first-person model of the weapon in hand, looked up when the weapon changes.
  struct Held {
    std::string name;
    std::shared_ptr<model::Model> model;
    model::Pose pose;
    glm::vec3 muzzleAt{0.0f};  // in the model's space
    glm::vec3 sightAt{0.0f};
    glm::mat4 fit{1.0f};  // applied to the model's own space (the placeholder's)
  };
  const Held& HeldModel(const fps::Weapon& weapon) const;

  mutable Held held_;
  ParticleField particles_;
  float lastMuzzle_ = 0.0f;
  glm::vec2 sway_{0.0f};
  float walk_ = 0.0f;
  float weatherClock_ = 0.0f;
};

}  // namespace rl::gfx
