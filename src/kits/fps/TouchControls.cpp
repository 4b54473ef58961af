/*
 * Turns fingers on the screen into a move vector, look motion and held buttons, all written to the
 * shared Touch state. Each frame Update first frees the slots of lifted fingers, then lets Claim
 * give newly landed ones a role, and last turns the roles into Touch values and places the stick.
 * A finger keeps its role until it lifts, wherever it slides. Pausing or disabling drops every
 * role and releases the controls.
 */
#include "kits/fps/TouchControls.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiLayout.h"

namespace rl::fps {
namespace {

// In the same canvas units as finger positions: a landing at x 639 steers, one at 640 looks.
constexpr float kCanvasMiddle = 640.0f;
constexpr int kTouchButtons = static_cast<int>(TouchButton::Count);

}  // namespace

void TouchControls::Reflect(FieldVisitor& v) {
  RequiredField(v, "root", root);
  Field(v, "stickBase", stickBase);
  Field(v, "stickKnob", stickKnob);
  Field(v, "fire", fire);
  Field(v, "zoom", zoom);
  Field(v, "reload", reload);
  Field(v, "grenade", grenade);
  Field(v, "switchWeapon", switchWeapon);
  Field(v, "stickRadius", stickRadius);
  Field(v, "lookScale", lookScale);
}

GameObject* TouchControls::ButtonObject(TouchButton button) const {
  switch (button) {
    case TouchButton::Fire:
      return fire;
    case TouchButton::Zoom:
      return zoom;
    case TouchButton::Reload:
      return reload;
    case TouchButton::Grenade:
      return grenade;
    case TouchButton::Switch:
      return switchWeapon;
    default:
      return nullptr;
  }
}

void TouchControls::Claim(const Touch::Finger& finger) {
  Held* slot = nullptr;
  for (Held& h : held_) {
    if (h.id < 0) {
      slot = &h;
      break;
    }
  }
  // With every slot in use the finger stays without a role for good, since only its landing brings
  // it here.
  if (slot == nullptr) return;
  *slot = Held{finger.id, Role::Taken, TouchButton::Count, finger.position};
  // The buttons are tried before the halves of the screen they lie on; hidden ones are passed
  // over.
  for (int b = 0; b < kTouchButtons; ++b) {
    GameObject* object = ButtonObject(static_cast<TouchButton>(b));
    if (object != nullptr && object->activeInHierarchy() && UiLayout::WorldRect(*object).Contains(finger.position)) {
      slot->role = Role::Button;
      slot->button = static_cast<TouchButton>(b);
      return;
    }
  }
  // A HUD button (pause) has the finger to itself: it neither moves nor looks.
  if (EventSystem::SelectableAt(finger.position) != nullptr) return;
  slot->role = finger.position.x < kCanvasMiddle ? Role::Stick : Role::Look;
}

void TouchControls::Update() {
  if (!Touch::seen()) {
    if (root != nullptr && root->activeSelf()) root->SetActive(false);
    return;
  }
  if (root != nullptr && !root->activeSelf()) root->SetActive(true);
  if (Time::timeScale() <= 0.0f) {
    // Paused or over: the fingers are for the screens on top.
    for (Held& h : held_) h = Held{};
    // A finger still down when the game resumes does nothing until it lands again.
    Touch::ReleaseControls();
    ShowStick(nullptr);
    return;
  }
  // Freeing comes before claiming, so a finger landing in this frame can have the slot of one just
  // lifted.
  for (Held& h : held_) {
    if (h.id < 0) continue;
    bool alive = false;
    for (const Touch::Finger& f : Touch::fingers()) alive = alive || (f.id == h.id && !f.ended);
    if (!alive) h = Held{};
  }
  for (const Touch::Finger& f : Touch::fingers()) {
    if (f.began && !f.ended) Claim(f);
  }
  std::array<bool, kTouchButtons> pressed{};
  Vec2 move;
  const Held* stick = nullptr;
  for (const Held& h : held_) {
    if (h.id < 0) continue;
    const Touch::Finger* finger = nullptr;
    for (const Touch::Finger& f : Touch::fingers()) {
      if (f.id == h.id) finger = &f;
    }
    if (finger == nullptr) continue;
    switch (h.role) {
      case Role::Button:
        pressed[static_cast<int>(h.button)] = true;
        break;
      case Role::Stick: {
        const Vec2 offset = finger->position - h.start;
        const float length = offset.Length();
        // With a radius of 90, a drag of 45 pixels gives a push of 0.5 and one of 200 gives 1;
        // dividing by the length there cannot meet zero.
        move = length > stickRadius ? offset * (1.0f / length) : offset * (1.0f / stickRadius);
        stick = &h;
        break;
      }
      case Role::Look:
        Touch::AddLook((finger->position - finger->previous) * lookScale);
        break;
      default:
        break;
    }
  }
  Touch::SetMove(move);
  for (int b = 0; b < kTouchButtons; ++b) Touch::SetHeld(static_cast<TouchButton>(b), pressed[b]);
  ShowStick(stick);
}

// The stick is drawn where the thumb landed, its knob where the thumb is now.
void TouchControls::ShowStick(const Held* stick) {
  if (stickBase == nullptr) return;
  // Only the knob goes back to the middle; the base stays where it last was.
  if (stick == nullptr) {
    if (stickKnob != nullptr) stickKnob->rect.position = {0.0f, 0.0f};
    return;
  }
  const Rect parent = stickBase->parent() != nullptr ? UiLayout::WorldRect(*stickBase->parent()) : Rect{};
  stickBase->rect.anchor = {0.0f, 0.0f};
  stickBase->rect.position = {stick->start.x - parent.x - stickBase->rect.size.x * 0.5f,
                              stick->start.y - parent.y - stickBase->rect.size.y * 0.5f};
  // Update sets the move before it calls here, so the knob stays within the radius.
  if (stickKnob != nullptr) stickKnob->rect.position = Touch::move() * stickRadius;
}

// Update no longer runs once disabled, so a button held at that moment would otherwise stay held
// in Touch.
void TouchControls::OnDisable() {
  for (Held& h : held_) h = Held{};
  Touch::ReleaseControls();
}

}  // namespace rl::fps
