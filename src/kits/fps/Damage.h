#pragma once

// Damage as the kits pass it around, and what can take it.
//
//   rl::fps::Damage d{.amount = 30, .attackerPosition = eye, .part = headObject,
//                     .kind = rl::fps::DamageKind::Weapon, .byPlayer = true};
//   if (auto* t = enemy->GetComponent<rl::fps::Target>()) t->TakeDamage(d);
//
// `BodyPart` children of an enemy split its sprite into vertical bands
// (0 = top of the sprite, 1 = feet); a shot's height picks the band it struck.
// On an enemy shown by an animated model, a part can instead follow bones:
// capsules around them, so the shot strikes what the player sees.
//
//   "bones": [ { "bone": "head", "from": [0, -0.07, 0], "to": [0, 0.13, 0], "radius": 0.065 } ]

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace rl::fps {

enum class DamageKind { Weapon, Explosion, Other };

struct Damage {
  float amount = 0.0f;
  // Where the shot came from (the firing weapon), for the kill distance.
  Vec3 attackerPosition;
  // The body part struck; null when the damage struck none (an explosion).
  GameObject* part = nullptr;
  DamageKind kind = DamageKind::Other;
  bool byPlayer = false;
};

// Something the player can hurt: the first-person kit's CharacterDamage and
// the squad kit's Health implement it.
class Target {
 public:
  virtual ~Target() = default;
  virtual void TakeDamage(const Damage& damage) = 0;
  virtual bool IsDead() const = 0;
  virtual float HitPointsLeft() const = 0;
};

// A capsule around a bone: `from` and `to` in the bone's own frame, `radius` in world units.
struct BoneCapsule {
  std::string bone;
  Vec3 from;
  Vec3 to;
  float radius = 0.05f;

  void Reflect(FieldVisitor& v) {
    Field(v, "bone", bone);
    Field(v, "from", from);
    Field(v, "to", to);
    Field(v, "radius", radius);
  }
};

// A band of an enemy's sprite (or capsules around its bones) that a shot can strike.
class BodyPart : public Behaviour<BodyPart> {
 public:
  static constexpr const char* kTypeName = "BodyPart";

  float top = 0.22f;  // fraction of the sprite height, from the top
  float bottom = 1.0f;
  float halfWidth = 0.22f;  // world units either side of the centre line
  float damageMultiplier = 1.0f;
  std::vector<BoneCapsule> bones;  // empty: the band above

  void Reflect(FieldVisitor& v) override {
    Field(v, "top", top);
    Field(v, "bottom", bottom);
    Field(v, "halfWidth", halfWidth);
    Field(v, "damageMultiplier", damageMultiplier);
    FieldArray(v, "bones", bones);
  }
  bool Covers(float fromTop) const { return fromTop >= top && fromTop < bottom; }
};

}  // namespace rl::fps
