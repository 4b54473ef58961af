/*
 * Keeps the player's hit points, hurt feedback and walking. Each Update first runs the overlay
 * timers, then merges keys, gamepad and touch into one wish, turns it by the view yaw and passes
 * the step to Move, which asks the active GridMap and then pushes out of solid billboards. Damage
 * starts timers that UpdateOverlays later runs down, so the fades still finish after death. Start
 * records the overlays' authored look first, because the flashes are computed from it.
 */
#include "kits/fps/FpsPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Bindings.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/ui/Image.h"
#include "kits/fps/Billboard.h"
#include "kits/fps/GridMap.h"
#include "kits/fps/KitSound.h"
#include "kits/fps/LevelReport.h"
#include "kits/fps/MouseLook.h"
#include "kits/fps/WeaponList.h"

namespace rl::fps {
namespace {
Live<FpsPlayer>& Current() {
  static Live<FpsPlayer> current;
  return current;
}

// Skips SetActive when the state already matches, since UpdateHeart calls this every frame.
void Show(GameObject* overlay, bool on) {
  if (overlay != nullptr && !overlay->IsDestroyed() && overlay->activeSelf() != on) overlay->SetActive(on);
}

Image* ImageOf(GameObject* overlay) {
  return overlay != nullptr && !overlay->IsDestroyed() ? overlay->GetComponent<Image>() : nullptr;
}
}  // namespace

void FpsPlayer::Reflect(FieldVisitor& v) {
  Field(v, "hitPoints", hitPoints);
  Field(v, "maximumHitPoints", maximumHitPoints);
  Field(v, "painFade", painFade);
  Field(v, "crosshair", crosshair);
  Field(v, "hitMarker", hitMarker);
  Field(v, "lowHealth", lowHealth);
  Field(v, "lowHealthShare", lowHealthShare);
  Field(v, "walkSpeed", walkSpeed);
  Field(v, "runSpeed", runSpeed);
  Field(v, "radius", radius);
}

void FpsPlayer::OnEnable() {
  // The player enabled last becomes the current one; while it is disabled, Active returns null
  // rather than an earlier player.
  Current() = this;
}

FpsPlayer* FpsPlayer::Active() {
  FpsPlayer* player = Current().Get();
  return player != nullptr && player->isActiveAndEnabled() ? player : nullptr;
}

void FpsPlayer::Start() {
  // A level reloaded from a frozen end screen must run at normal speed.
  Time::SetTimeScale(1.0f);
  if (const Image* pain = ImageOf(painFade)) painAlpha_ = pain->color.a;
  // Without a crosshair the size stays zero, which tells UpdateOverlays not to scale it.
  if (crosshair != nullptr && !crosshair->IsDestroyed()) crosshairSize_ = crosshair->rect.size;
  if (hitMarker != nullptr && !hitMarker->IsDestroyed()) {
    markerSize_ = hitMarker->rect.size;
    if (const Image* marker = ImageOf(hitMarker)) markerColor_ = marker->color;
    styleKnown_ = true;
  }
  if (const Image* low = ImageOf(lowHealth)) lowAlpha_ = low->color.a;
  Show(painFade, false);
  Show(hitMarker, false);
  Show(lowHealth, false);
}

GameObject* FpsPlayer::Rig() const {
  GameObject* own = gameObject();
  return own->parent() != nullptr ? own->parent() : own;
}

Vec3 FpsPlayer::Position() const {
  return Rig()->WorldPosition();
}

void FpsPlayer::Heal(float amount) {
  // The dead cannot be healed back, and a negative amount cannot be used to hurt.
  if (dead_ || amount <= 0.0f) return;
  hitPoints = std::min(maximumHitPoints, hitPoints + amount);
}

void FpsPlayer::TakeDamage(float amount, Vec3 from) {
  if (dead_ || amount <= 0.0f) return;
  hitPoints -= amount;
  hurts_.push_back({from, 0.0f});
  // Keeps the eight newest hits. New ones go to the back, and DamageArcs relies on that order.
  if (hurts_.size() > 8) hurts_.erase(hurts_.begin());
  painLeft_ = kPainSeconds;
  kickLeft_ = kKickSeconds;
  kickSide_ = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
  // The last flash may have faded the alpha, so it is restored before the overlay shows again.
  if (Image* pain = ImageOf(painFade)) pain->color.a = painAlpha_;
  Show(painFade, true);
  PlayKitSound(gameObject(), "audio/player_hurt");
  if (hitPoints <= 0.0f) Die();
}

// Unlike TakeDamage this leaves no flash, kick or entry in the hurt list.
void FpsPlayer::SetHitPoints(float value) {
  if (dead_) return;
  hitPoints = std::min(value, maximumHitPoints);
  if (hitPoints <= 0.0f) Die();
}

void FpsPlayer::Die() {
  // Makes the death report go out once, whichever path brought the hit points to zero.
  if (dead_) return;
  dead_ = true;
  speed_ = 0.0f;
  PlayKitSound(gameObject(), "audio/player_hurt");
  ReportPlayerDeath();
}

void FpsPlayer::ShowHitMarker(bool head) {
  // A body hit does not shrink a head marker that is still up.
  if (markerLeft_ > 0.0f && markerHead_ && !head) return;
  markerHead_ = head;
  markerLeft_ = head ? kHeadMarkerSeconds : kMarkerSeconds;
  StyleMarker(head);
  Show(hitMarker, true);
}

void FpsPlayer::StyleMarker(bool head) {
  // Without the size recorded in Start the marker would be scaled from zero.
  if (!styleKnown_ || hitMarker == nullptr || hitMarker->IsDestroyed()) return;
  hitMarker->rect.size = head ? markerSize_ * kHeadMarkerScale : markerSize_;
  if (Image* marker = ImageOf(hitMarker))
    marker->color = head ? Color{1.0f, 0.18f, 0.12f, markerColor_.a} : markerColor_;
}

void FpsPlayer::Move(Vec2 delta) {
  GameObject* rig = Rig();
  const Vec3 from = rig->WorldPosition();
  Vec3 to = from + Vec3{delta.x, 0.0f, delta.y};
  if (const GridMap* map = GridMap::Active()) to = map->MoveCircle(from, delta, radius);
  // Living enemies push the player back out of them.
  for (const Billboard* b : Billboard::All()) {
    if (!b->solid()) continue;
    const Vec3 p = b->gameObject()->WorldPosition();
    const float dx = to.x - p.x;
    const float dz = to.z - p.z;
    const float reach = radius + b->radius;
    const float d2 = dx * dx + dz * dz;
    // An enemy at the very same spot gives no direction to push in, and dividing by its distance
    // would fail.
    if (d2 >= reach * reach || d2 < 1e-8f) continue;
    const float d = std::sqrt(d2);
    // Puts the player on the rim of the combined circle: a reach of 0.6 moves him from 0.3 to 0.6
    // away along the same line.
    Vec3 pushed{p.x + dx / d * reach, to.y, p.z + dz / d * reach};
    // When the push would end in a wall the whole step is dropped.
    const GridMap* map = GridMap::Active();
    if (map == nullptr || !map->IsWallAt(pushed.x, pushed.z))
      to = pushed;
    else
      to = from;
  }
  rig->SetWorldPosition(to);
}

float FpsPlayer::lowHealthLevel() const {
  // A maximum of zero counts as full health, which avoids the division.
  const float share = maximumHitPoints > 0.0f ? hitPoints / maximumHitPoints : 1.0f;
  // The floor keeps the division below valid. With the limit at 0.35, a share of 0.175 gives 0.45
  // + 0.65 * 0.5 = 0.775.
  const float below = std::max(0.01f, lowHealthShare);
  // Plain to see from the moment health runs low, full a little before the end.
  return dead_ || share >= below ? 0.0f : Clamp01(0.45f + 0.65f * (below - share) / below);
}

// The lower the health, the faster the heart and the closer the dark comes in.
void FpsPlayer::UpdateHeart(float dt) {
  const float level = lowHealthLevel();
  if (level <= 0.0f || dt <= 0.0f) {
    // Zero makes the first beat sound at once when health next runs low.
    beatLeft_ = 0.0f;
    pulse_ = 0.0f;
    Show(lowHealth, false);
    return;
  }
  beatLeft_ -= dt;
  if (beatLeft_ <= 0.0f) {
    // Runs from about 0.95 s at level 0.45 down to 0.70 s at level 1.
    const float period = 1.15f - 0.45f * level;
    // Adding the period carries the overshoot into the next beat, so the rhythm does not drift
    // with the frame rate. After a very long frame the next line starts afresh instead of playing
    // a burst of late beats.
    beatLeft_ += period;
    if (beatLeft_ < 0.0f) beatLeft_ = period;
    PlayKitSound(gameObject(), "audio/heartbeat", 0.5f + 0.5f * level);
    pulse_ = 1.0f;
  }
  // Falls from 1 to 0 in 0.4 s, well inside the shortest period.
  pulse_ = std::max(0.0f, pulse_ - dt * 2.5f);
  if (Image* low = ImageOf(lowHealth)) low->color.a = lowAlpha_ * level * (0.65f + 0.35f * pulse_);
  Show(lowHealth, true);
}

void FpsPlayer::UpdateOverlays(float dt) {
  for (Hurt& h : hurts_) h.age += dt;
  hurts_.erase(std::remove_if(hurts_.begin(), hurts_.end(), [](const Hurt& h) { return h.age >= kHurtSeconds; }),
               hurts_.end());
  UpdateHeart(dt);
  if (painLeft_ > 0.0f) {
    painLeft_ -= dt;
    if (painLeft_ <= 0.0f) Show(painFade, false);
    // Fades out rather than blinking off.
    if (Image* pain = ImageOf(painFade)) pain->color.a = painAlpha_ * Clamp01(painLeft_ / kPainSeconds);
  }
  kickLeft_ = std::max(0.0f, kickLeft_ - dt);
  if (markerLeft_ > 0.0f) {
    markerLeft_ -= dt;
    if (markerLeft_ <= 0.0f) Show(hitMarker, false);
  }
  const WeaponList* list = WeaponList::Active();
  const bool zoomed = list != nullptr && list->zoomed();
  // Acts only when the zoom changes, so a crosshair hidden by a script is not switched back on
  // every frame.
  if (zoomed != zoomSeen_) {
    zoomSeen_ = zoomed;
    Show(crosshair, !zoomed);  // the scope has its own reticle
  }
  // The crosshair opens with the cone, so raised sights, held fire and running read at a glance.
  if (list != nullptr && crosshair != nullptr && !crosshair->IsDestroyed() && crosshairSize_.x > 0.0f) {
    // A cone of 2 gives the authored size; from 5 upward it stays at 1.6 times.
    const float open = Clamp(0.6f + 0.2f * list->CurrentCone(), 0.6f, 1.6f);
    crosshair->rect.size = crosshairSize_ * open;
  }
}

void FpsPlayer::Update() {
  const float dt = Time::deltaTime();
  // Must come before the early return, or the overlays would freeze at death.
  UpdateOverlays(dt);
  if (dead_ || dt <= 0.0f) {
    speed_ = 0.0f;
    return;
  }
  Vec2 wish;
  if (Bindings::Held(Action::MoveForward)) wish.y += 1.0f;
  if (Bindings::Held(Action::MoveBack)) wish.y -= 1.0f;
  if (Bindings::Held(Action::MoveRight)) wish.x += 1.0f;
  if (Bindings::Held(Action::MoveLeft)) wish.x -= 1.0f;
  // The left stick moves as far as it is pushed (its y grows downward).
  const Vec2 stick = Gamepad::Stick(Gamepad::Side::Left);
  wish.x += stick.x;
  wish.y -= stick.y;
  // So does the on-screen stick.
  wish.x += Touch::move().x;
  wish.y -= Touch::move().y;
  const float length = wish.Length();
  // Two keys held diagonally have length 1.41 but push 1, so diagonals are no faster; a stick at
  // 0.5 keeps half speed.
  const float push = std::min(1.0f, length);
  if (length < 1e-4f) {
    speed_ = 0.0f;
    return;
  }
  const MouseLook* look = MouseLook::Active();
  const float yaw = look != nullptr ? look->yaw() : Rig()->WorldEulerAngles().y;
  const Vec2 forward = YawForward(yaw);
  // Forward turned a quarter clockwise: (0, 1) becomes (1, 0).
  const Vec2 right{forward.y, -forward.x};
  // Either shift runs while run keeps its default, as players expect of it.
  const bool bothShifts = Bindings::Get(Action::Run) == KeyBinding(KeyCode::LeftShift) &&
                          Bindings::FromBinding(KeyBinding(KeyCode::RightShift)) == Action::Count;
  // The right shift counts only while no other action claims it.
  const bool running = Bindings::Held(Action::Run) || (bothShifts && Input::GetKey(KeyCode::RightShift)) ||
                       Gamepad::Button(PadButton::LeftStick);
  // Aimed down the sights the player walks, and slower with a heavier gun.
  const WeaponList* weapons = WeaponList::Active();
  const float aimPace = weapons != nullptr ? weapons->PaceScale() : 1.0f;
  const bool aimed = weapons != nullptr && weapons->aiming();
  const float pace = (running && !aimed ? runSpeed : walkSpeed) * aimPace;
  const Vec2 dir = ((forward * (wish.y / length)) + (right * (wish.x / length))) * push;
  const Vec3 before = Position();
  Move(dir * (pace * dt));
  const Vec3 after = Position();
  // Measured from where the rig ended up, so walking straight into a wall gives neither speed nor
  // bob.
  const float moved =
      std::sqrt((after.x - before.x) * (after.x - before.x) + (after.z - before.z) * (after.z - before.z));
  speed_ = moved / dt;
  // Wrapped at two pi to keep the phase small; one cycle takes about 2.86 units of walking.
  bobPhase_ = std::fmod(bobPhase_ + moved * 2.2f, 6.2831853f);
}

}  // namespace rl::fps
