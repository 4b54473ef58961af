/*
 * Keeps one shared list of enabled, untaken pickups and gives their bullets to a living player who
 * comes near. OnEnable and OnDisable maintain the list, while Update drops a pickup from it once
 * the weapons accept the ammunition, then destroys its object.
 */
#include "kits/fps/AmmoPickup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Texts.h"
#include "engine/ui/Toast.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/KitSound.h"
#include "kits/fps/WeaponList.h"

namespace rl::fps {
namespace {
std::vector<AmmoPickup*>& Enabled() {
  static std::vector<AmmoPickup*> all;
  return all;
}

void Forget(const AmmoPickup* pickup) {
  auto& all = Enabled();
  all.erase(std::remove(all.begin(), all.end(), pickup), all.end());
}
}  // namespace

void AmmoPickup::Reflect(FieldVisitor& v) {
  Field(v, "amount", amount);
  Field(v, "radius", radius);
  Field(v, "size", size);
}

void AmmoPickup::OnEnable() {
  auto& all = Enabled();
  // A taken pickup stays out of the list even if it is enabled again.
  if (!taken_ && std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void AmmoPickup::OnDisable() {
  Forget(this);
}

const std::vector<AmmoPickup*>& AmmoPickup::All() {
  return Enabled();
}

void AmmoPickup::Update() {
  if (taken_ || amount <= 0 || Time::deltaTime() <= 0.0f) return;
  const FpsPlayer* player = FpsPlayer::Active();
  WeaponList* weapons = WeaponList::Active();
  if (player == nullptr || player->IsDead() || weapons == nullptr) return;
  const Vec3 here = gameObject()->WorldPosition();
  const Vec3 feet = player->Position();
  // Height is ignored and both radii count: 0.55 here and 0.25 for the player reach 0.8 units.
  if (std::hypot(here.x - feet.x, here.z - feet.z) > radius + player->radius) return;
  // When refused, the pickup stays untaken and tries again next frame.
  if (!weapons->TakeAmmo(amount)) return;
  taken_ = true;
  Forget(this);  // off the floor at once; the object itself goes at the end of the frame
  Toast::Post(Texts::Format("toast.ammo", "+{amount}", {{"amount", std::to_string(amount)}}));
  PlayKitSoundAt(weapons->gameObject(), "audio/pickup", here);
  GameObject::Destroy(gameObject());
}

}  // namespace rl::fps
