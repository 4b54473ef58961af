#include "kits/fps/CharacterDamage.h"

#include "kits/fps/Billboard.h"
#include "kits/fps/KitSound.h"
#include "kits/fps/LevelReport.h"

namespace rl::fps {

void CharacterDamage::Reflect(FieldVisitor& v) {
  Field(v, "hitPoints", hitPoints);
}

void CharacterDamage::TakeDamage(const Damage& damage) {
  if (hitPoints <= 0.0f) return;  // already down: no second report
  hitPoints -= damage.amount;
  auto* look = GetComponent<Billboard>();
  if (hitPoints > 0.0f) {
    if (look != nullptr) look->SetPose(Pose::Hit, 0.15f);
    return;
  }
  // The body lies down (and stops blocking) before the level hears of it.
  if (look != nullptr) look->SetPose(Pose::Dead);
  PlayKitSound(gameObject(), "audio/enemy_death");
  const std::string hitBody = damage.part != nullptr ? damage.part->name() : std::string();
  const float distance = Vec3::Distance(damage.attackerPosition, gameObject()->WorldPosition());
  ReportEnemyDeath(hitBody, distance, "Player");
}

}  // namespace rl::fps
