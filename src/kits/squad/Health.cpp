/*
 * Wears down a soldier's hit points and reports the death once. Recording comes before the
 * subtraction, so a killing shot by the player or a blast supplies the body part, distance and
 * cause that the report carries. Survivors flinch instead.
 */
#include "kits/squad/Health.h"

#include "kits/fps/Billboard.h"
#include "kits/fps/KitSound.h"
#include "kits/fps/LevelReport.h"
#include "kits/squad/SoldierAnimation.h"

namespace rl::squad {

void Health::Reflect(FieldVisitor& v) {
  Field(v, "hitPoints", hitPoints);
  Field(v, "maximumHitPoints", maximumHitPoints);
}

void Health::Record(const fps::Damage& damage) {
  if (damage.kind == fps::DamageKind::Weapon && damage.byPlayer) {
    hitBody_ = damage.part != nullptr ? damage.part->name() : std::string();
    distance_ = Vec3::Distance(damage.attackerPosition, gameObject()->WorldPosition());
    killBy_ = "Player";
  } else if (damage.kind == fps::DamageKind::Explosion) {
    hitBody_.clear();
    distance_ = 0.0f;
    killBy_ = "Explosion";
  }
  // Anything else leaves the last record standing.
}

void Health::TakeDamage(const fps::Damage& damage) {
  // Without this, a second hit on a dead soldier would report another death.
  if (reported_ || !enabled()) return;
  Record(damage);
  // Damage of kind Other keeps the earlier blow's origin.
  if (damage.kind != fps::DamageKind::Other) {
    blowFrom_ = damage.attackerPosition;
    blowKnown_ = true;
  }
  hitPoints -= damage.amount;
  auto* look = GetComponent<fps::Billboard>();
  // Exactly zero is death: 30 hit points less 30 falls through to the report.
  if (hitPoints > 0.0f) {
    if (look != nullptr) look->SetPose(fps::Pose::Hit, 0.15f);
    if (auto* body = GetComponent<SoldierAnimation>()) body->Hurt();
    fps::PlayKitSound(gameObject(), "audio/soldier_hit");
    return;
  }
  reported_ = true;
  if (look != nullptr) look->SetPose(fps::Pose::Dead);
  fps::PlayKitSound(gameObject(), "audio/enemy_death");
  fps::ReportEnemyDeath(hitBody_, distance_, killBy_);
  SetEnabled(false);
}

}  // namespace rl::squad
