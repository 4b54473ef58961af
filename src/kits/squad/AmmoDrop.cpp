#include "kits/squad/AmmoDrop.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "kits/fps/AmmoPickup.h"
#include "kits/fps/Damage.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/GridMap.h"

namespace rl::squad {
namespace {
// How far in front of the body the magazines lie, so the body does not hide them.
constexpr float kAhead = 0.35f;

Vec3 DropPoint(Vec3 body) {
  const fps::FpsPlayer* player = fps::FpsPlayer::Active();
  if (player == nullptr) return body;
  const Vec3 eye = player->Position();
  const float dx = eye.x - body.x;
  const float dz = eye.z - body.z;
  const float d = std::hypot(dx, dz);
  if (d < 1e-3f) return body;
  const Vec3 ahead{body.x + dx / d * std::min(kAhead, d), body.y, body.z + dz / d * std::min(kAhead, d)};
  const fps::GridMap* map = fps::GridMap::Active();
  return map != nullptr && map->IsWallAt(ahead.x, ahead.z) ? body : ahead;
}
}  // namespace

void AmmoDrop::Reflect(FieldVisitor& v) {
  Field(v, "amount", amount);
}

void AmmoDrop::Update() {
  if (dropped_ || amount <= 0) return;
  const auto* target = GetComponent<fps::Target>();
  if (target != nullptr && target->IsDead()) Drop();
}

void AmmoDrop::Drop() {
  dropped_ = true;
  auto drop = std::make_unique<GameObject>(gameObject()->name() + " Ammo");
  drop->AddComponent<fps::AmmoPickup>()->amount = amount;
  GameObject* raw = drop.get();
  // Under the level's map object rather than beside the soldiers, whose group counts the enemies.
  const fps::GridMap* map = fps::GridMap::Active();
  GameObject* parent = map != nullptr ? map->gameObject() : gameObject()->parent();
  if (parent != nullptr) {
    parent->AdoptDetachedChild(std::move(drop));
  } else {
    Engine::Get().activeScene().AddRoot(std::move(drop));
  }
  raw->SetWorldPosition(DropPoint(gameObject()->WorldPosition()));
  if (Engine::Get().IsInWorld(*raw) && raw->activeInHierarchy()) Engine::DeliverActivation(*raw, true);
}

}  // namespace rl::squad
