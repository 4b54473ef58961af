/*
 * Lays a level's difficulty numbers over one soldier's own: Above climbs the parents from an
 * object to the nearest set, and ApplyTo writes just the fields that hold a usable value, leaving
 * the rest as they were.
 */
#include "kits/squad/SquadDifficulty.h"

#include <algorithm>

#include "kits/squad/Soldier.h"

namespace rl::squad {

void SquadDifficulty::Reflect(FieldVisitor& v) {
  Field(v, "accuracy", accuracy);
  Field(v, "reactionMin", reactionMin);
  Field(v, "reactionMax", reactionMax);
  Field(v, "aggression", aggression);
  Field(v, "fireRate", fireRate);
  Field(v, "viewRange", viewRange);
  Field(v, "coverUse", coverUse);
  Field(v, "flanking", flanking);
  Field(v, "callOutRange", callOutRange);
}

void SquadDifficulty::ApplyTo(Soldier& soldier) const {
  if (accuracy >= 0.0f) soldier.accuracy = std::min(accuracy, 1.0f);
  // With only reactionMin set, to 1.2, over a soldier's 0.5 to 1.0, the pair becomes 1.2 and 1.0,
  // which the swap below turns into 1.0 to 1.2.
  if (reactionMin >= 0.0f) soldier.reactionMin = reactionMin;
  if (reactionMax >= 0.0f) soldier.reactionMax = reactionMax;
  // A hand-edited pair the wrong way round still gives a sensible delay.
  if (soldier.reactionMax < soldier.reactionMin) std::swap(soldier.reactionMin, soldier.reactionMax);
  if (aggression >= 0.0f) soldier.aggression = std::min(aggression, 1.0f);
  // Zero counts as unset here and for viewRange; for the other fields it is a real value.
  if (fireRate > 0.0f) soldier.fireRate = fireRate;
  if (viewRange > 0.0f) soldier.viewRange = viewRange;
  if (coverUse >= 0.0f) soldier.coverUse = std::min(coverUse, 1.0f);
  if (flanking >= 0.0f) soldier.flanking = std::min(flanking, 1.0f);
  if (callOutRange >= 0.0f) soldier.callOutRange = callOutRange;
}

const SquadDifficulty* SquadDifficulty::Above(const GameObject* object) {
  for (const GameObject* o = object; o != nullptr; o = o->parent()) {
    if (const auto* d = o->GetComponent<SquadDifficulty>()) return d;
  }
  return nullptr;
}

}  // namespace rl::squad
