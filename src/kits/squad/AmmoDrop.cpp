#include "kits/squad/AmmoDrop.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "kits/fps/AmmoPickup.h"
#include "kits/fps/Billboard.h"
#include "kits/fps/Damage.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/GridMap.h"
#include "model/ModelAnimator.h"
#include "model/ModelRenderer.h"

namespace rl::squad {
namespace {
// How far from the body the magazines lie, so the body does not hide them.
constexpr float kAhead = 0.35f;
constexpr float kBeside = 0.4f;

Vec3 Flat(glm::vec4 p) {
  return {p.x, 0.0f, p.z};
}

// Toward the player from `body`, unless a wall is there.
Vec3 TowardPlayer(Vec3 body) {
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

// Beside the fallen body: off the line from hips to head, on the player's side.
Vec3 DropPoint(const GameObject& soldier) {
  const Vec3 at = soldier.WorldPosition();
  const auto* model = soldier.GetComponent<model::ModelRenderer>();
  const fps::FpsPlayer* player = fps::FpsPlayer::Active();
  if (model == nullptr || model->data().placeholder || player == nullptr) return TowardPlayer(at);
  const Vec3 hips = Flat(model->NodeWorld("hips")[3]);
  const Vec3 head = Flat(model->NodeWorld("head")[3]);
  const float lx = head.x - hips.x;
  const float lz = head.z - hips.z;
  const float length = std::hypot(lx, lz);
  if (length < 0.05f) return TowardPlayer(at);
  Vec3 side{-lz / length, 0.0f, lx / length};
  const Vec3 eye = player->Position();
  if (side.x * (eye.x - hips.x) + side.z * (eye.z - hips.z) < 0.0f) side = side * -1.0f;
  const Vec3 middle{(hips.x + head.x) * 0.5f, at.y, (hips.z + head.z) * 0.5f};
  const Vec3 beside{middle.x + side.x * kBeside, at.y, middle.z + side.z * kBeside};
  const fps::GridMap* map = fps::GridMap::Active();
  return map != nullptr && map->IsWallAt(beside.x, beside.z) ? TowardPlayer(at) : beside;
}
}  // namespace

void AmmoDrop::Reflect(FieldVisitor& v) {
  Field(v, "amount", amount);
  Field(v, "fallSeconds", fallSeconds);
}

bool AmmoDrop::BodyIsDown() const {
  if (deadFor_ >= fallSeconds) return true;
  if (const auto* animator = GetComponent<model::ModelAnimator>()) {
    return animator->current().rfind("death", 0) == 0 && animator->Finished();
  }
  const auto* look = GetComponent<fps::Billboard>();
  return look == nullptr || !look->falling();
}

void AmmoDrop::Update() {
  if (dropped_ || amount <= 0) return;
  const auto* target = GetComponent<fps::Target>();
  if (target == nullptr || !target->IsDead()) return;
  // Not under a soldier still falling: the magazines land once he is down.
  deadFor_ = deadFor_ < 0.0f ? 0.0f : deadFor_ + Time::deltaTime();
  if (BodyIsDown()) Drop();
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
  raw->SetWorldPosition(DropPoint(*gameObject()));
  if (Engine::Get().IsInWorld(*raw) && raw->activeInHierarchy()) Engine::DeliverActivation(*raw, true);
}

}  // namespace rl::squad
