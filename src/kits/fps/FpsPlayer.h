#pragma once

// The kit's player component, on "Player"/"FPS Player": hit points, the three
// overlays, walking (WASD, Shift runs) against the walls of the active GridMap.
// It moves the whole rig (its parent "Player").
//
//   auto* p = GameObject::Find("Player/FPS Player")->GetComponent<rl::fps::FpsPlayer>();
//   p->Heal(40);                       // clamped to maximumHitPoints
//   float bar = p->hitPoints / p->maximumHitPoints;
//   p->crosshair->SetActive(false);    // overlays are plain scene objects
//
// On its Start it sets the time scale to 1. When the hit points reach zero it
// stops taking input and calls LevelFaild on "GameController" once.
//
// Below `lowHealthShare` of the maximum the heart beats (faster the lower it
// gets) and the `lowHealth` overlay closes in with each beat; the hits of the
// last moments are kept with where they came from, for the damage arcs.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rl::fps {

class FpsPlayer : public Behaviour<FpsPlayer> {
 public:
  static constexpr const char* kTypeName = "FpsPlayer";

  float hitPoints = 100.0f;
  float maximumHitPoints = 100.0f;
  rl::Ref<GameObject> painFade;
  rl::Ref<GameObject> crosshair;
  rl::Ref<GameObject> hitMarker;
  rl::Ref<GameObject> lowHealth;  // optional: shown, pulsing, while health is low
  float lowHealthShare = 0.35f;
  float walkSpeed = 3.2f;  // world units per second
  float runSpeed = 5.6f;
  float radius = 0.25f;

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  static FpsPlayer* Active();

  void Heal(float amount);
  // Hurt by an enemy standing at `from`.
  void TakeDamage(float amount, Vec3 from);
  // Sets the hit points directly (scripts); zero or less dies.
  void SetHitPoints(float value);
  bool IsDead() const { return dead_; }

  // The moving rig: the parent object, or this object when it has none.
  GameObject* Rig() const;
  Vec3 Position() const;
  // Moves by `delta` on the x/z plane, sliding along walls and living enemies.
  void Move(Vec2 delta);
  // How fast the player moved last frame (units per second); enemies aim worse at movers.
  float speed() const { return speed_; }
  // Walk cycle phase for the weapon bob.
  float bobPhase() const { return bobPhase_; }
  // A hit of the player's shot on an enemy: flashes the hit marker, larger,
  // red and longer for a head.
  void ShowHitMarker(bool head = false);
  // 0..1 strength of the red flash after being hurt.
  float painFlash() const { return painLeft_ / kPainSeconds; }
  // The view's jolt when hurt: 0..1 and the side it throws the view to (-1 or 1).
  float hurtKick() const { return kickLeft_ / kKickSeconds; }
  float hurtKickSide() const { return kickSide_; }

  static constexpr float kHeadMarkerScale = 1.6f;

  // A hit the player took: where the shooter stood and how long ago.
  struct Hurt {
    Vec3 from;
    float age = 0.0f;
  };
  static constexpr float kHurtSeconds = 1.6f;
  // The hits of the last kHurtSeconds, oldest first.
  const std::vector<Hurt>& recentHurts() const { return hurts_; }
  // 0 above the low-health share, rising to 1 as the hit points run out.
  float lowHealthLevel() const;
  // 0..1 through the current heartbeat, peaking just after each beat (0 when calm).
  float heartbeatPulse() const { return pulse_; }

 private:
  static constexpr float kPainSeconds = 0.45f;
  static constexpr float kKickSeconds = 0.22f;
  static constexpr float kMarkerSeconds = 0.16f;
  static constexpr float kHeadMarkerSeconds = 0.32f;
  void Die();
  void UpdateOverlays(float dt);
  void UpdateHeart(float dt);
  void StyleMarker(bool head);

  bool dead_ = false;
  float speed_ = 0.0f;
  float bobPhase_ = 0.0f;
  float painLeft_ = 0.0f;
  float kickLeft_ = 0.0f;
  float kickSide_ = 1.0f;
  float markerLeft_ = 0.0f;
  bool markerHead_ = false;
  bool zoomSeen_ = false;
  // The overlays as authored, so the flashes can scale and fade them back.
  float painAlpha_ = 1.0f;
  Vec2 markerSize_;
  Vec2 crosshairSize_;
  Color markerColor_;
  bool styleKnown_ = false;
  std::vector<Hurt> hurts_;
  float beatLeft_ = 0.0f;
  float pulse_ = 0.0f;
  float lowAlpha_ = 1.0f;
};

}  // namespace rl::fps
