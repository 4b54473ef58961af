#pragma once

// Moves a squad soldier's model with what its brain does: idle at rest, walk
// (or run) when it moves, the rifle raised once it knows of the player (over
// the legs while it strafes), a kick when it fires, a flinch when hurt, the
// overarm throw of a grenade, low
// behind cover (ducked and looking over it, or crouched while it reloads
// there), and a death that falls the way the body was going at the killing
// blow, ending on the ground. Needs a ModelRenderer and a ModelAnimator
// beside it; the Soldier and Health on the object tell it of shots and hits.
// A model without the newer clips falls back to "death" and stands behind
// cover.
//
//   { "type": "SoldierAnimation", "walkSpeed": 0.7, "runSpeed": 1.8 }

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rl::model {
class ModelAnimator;
class ModelRenderer;
}  // namespace rl::model

namespace rl::squad {

class SoldierAnimation : public Behaviour<SoldierAnimation> {
 public:
  static constexpr const char* kTypeName = "SoldierAnimation";

  float walkSpeed = 0.7f;  // world units a second the walk clip covers at its own pace
  float runSpeed = 1.8f;   // the same for the run clip
  float runAbove = 1.2f;   // faster than this it runs

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // Called by the soldier's brain and hit points.
  void Fired();
  void Hurt();
  void Threw();

  // The fall for a body facing `yawDegrees`, moving at `velocity` (world units a second) when
  // the blow from `from` struck it at `at`: "death_forward" when the two together push it
  // the way it faces, else "death_backward". Without a known source only the motion counts.
  static const char* DeathClip(float yawDegrees, Vec3 velocity, Vec3 at, bool fromKnown, Vec3 from);

  // The clip the body plays now and the one over its upper body ("" for none).
  const std::string& baseClip() const;
  const std::string& upperClip() const;

 private:
  void PickClips(float dt);
  void Die();
  // The clip if the model has it, else `fallback`.
  const char* Either(const char* clip, const char* fallback) const;

  model::ModelAnimator* animator_ = nullptr;
  model::ModelRenderer* renderer_ = nullptr;
  Vec3 lastPosition_;
  float speed_ = 0.0f;  // smoothed
  Vec3 velocity_;       // smoothed, flat
  float fireLeft_ = 0.0f;
  float hitLeft_ = 0.0f;
  float throwLeft_ = 0.0f;
  bool dead_ = false;
};

}  // namespace rl::squad
