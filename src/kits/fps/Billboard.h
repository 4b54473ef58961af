#pragma once

// How an enemy looks in the first-person view and where shots can strike it:
// an upright sprite standing on the floor at its object's position, facing the
// camera. The damage components set its pose; the view draws every enabled one.
//
//   { "type": "Billboard", "sprite": "sprites/soldier", "height": 0.9, "width": 0.9 }
//
// Poses pick "<sprite>", "<sprite>_aim", "<sprite>_fire", "<sprite>_hit", "<sprite>_dead".
// A body that has just fallen shows its hit picture, flashing, for a moment
// before it lies down, so a kill reads as one; it stops blocking at once.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace rl::fps {

enum class Pose { Idle, Aim, Fire, Hit, Dead };

class Billboard : public Behaviour<Billboard> {
 public:
  static constexpr const char* kTypeName = "Billboard";

  std::string sprite = "sprites/soldier";
  float height = 0.9f;  // world units, standing on the floor
  float width = 0.9f;
  float radius = 0.28f;  // what the player bumps into while alive

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static const std::vector<Billboard*>& All();

  void SetPose(Pose pose, float seconds = 0.0f);
  Pose pose() const;
  // A shot struck: white flash (red for a head).
  void Flash(bool head);
  float flash() const { return flashLeft_; }
  bool flashIsHead() const { return flashHead_; }
  bool solid() const { return pose_ != Pose::Dead; }
  // True for the short moment between the killing hit and lying down.
  bool falling() const { return pose_ == Pose::Dead && fallLeft_ > 0.0f; }
  const std::string& PictureName() const;
  // The game time of the last shot this enemy fired (its fire pose); far in the past before any.
  double lastFired() const { return firedAt_; }

  static constexpr float kFallSeconds = 0.22f;

 private:
  Pose pose_ = Pose::Idle;
  Pose restPose_ = Pose::Idle;
  float poseLeft_ = 0.0f;
  float flashLeft_ = 0.0f;
  float fallLeft_ = 0.0f;
  bool flashHead_ = false;
  double firedAt_ = -1e9;
  mutable std::string picture_;
  mutable int pictureShown_ = -1;
  mutable std::string pictureBase_;
};

}  // namespace rl::fps
