/*
 * Sums mouse, touch, arrow keys and the right stick into one yaw step and one pitch step a frame,
 * and hands them to Turn. Yaw is written to the rig root and pitch to the camera itself, each
 * through a setter that keeps the other two axes as they were. SetYawPitch takes absolute world
 * yaw instead and ends in the same setters, so both ways keep the same pitch limits. The instance
 * enabled last is the one Active hands to other code.
 */
#include "kits/fps/MouseLook.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "kits/fps/FpsPlayer.h"

namespace rl::fps {
namespace {
Live<MouseLook>& Current() {
  static Live<MouseLook> current;
  return current;
}

void SetYawAngle(GameObject& object, float degrees) {
  const Vec3 a = object.transform.localEulerAngles();
  object.transform.SetLocalEulerAngles({a.x, degrees, a.z});
}

void SetPitchAngle(GameObject& object, float degrees) {
  const Vec3 a = object.transform.localEulerAngles();
  object.transform.SetLocalEulerAngles({degrees, a.y, a.z});
}
}  // namespace

Vec2 YawForward(float yawDegrees) {
  const float r = yawDegrees * kDegToRad;
  return {std::sin(r), std::cos(r)};
}

void MouseLook::Reflect(FieldVisitor& v) {
  Field(v, "sensitivity", sensitivity);
  Field(v, "minimumPitch", minimumPitch);
  Field(v, "maximumPitch", maximumPitch);
  Field(v, "keyTurnSpeed", keyTurnSpeed);
  Field(v, "invertY", invertY);
  Field(v, "padSensitivity", padSensitivity);
  Field(v, "padTurnSpeed", padTurnSpeed);
  Field(v, "padInvertY", padInvertY);
}

void MouseLook::OnEnable() {
  Current() = this;
}

// A disabled instance stays stored, so it is filtered out here. Callers get null then and have to
// check for it.
MouseLook* MouseLook::Active() {
  MouseLook* look = Current().Get();
  return look != nullptr && look->isActiveAndEnabled() ? look : nullptr;
}

GameObject* MouseLook::YawObject() const {
  GameObject* own = gameObject();
  return own->parent() != nullptr ? own->parent() : own;
}

// In world space, so it includes every turn above the camera, while pitch is read from the
// camera's local angles.
float MouseLook::yaw() const {
  return gameObject()->WorldEulerAngles().y;
}

float MouseLook::pitch() const {
  return gameObject()->transform.localEulerAngles().x;
}

void MouseLook::SetYawPitch(float yawDegrees, float pitchDegrees) {
  GameObject* yawObject = YawObject();
  // The yaw asked for is a world yaw, so what the parents above the rig and the camera's own local
  // yaw add is taken off first: 90 wanted with 30 above and 10 of its own leaves 50 for the rig.
  const float above = yawObject->parent() != nullptr ? yawObject->parent()->WorldEulerAngles().y : 0.0f;
  const float own = yawObject != gameObject() ? gameObject()->transform.localEulerAngles().y : 0.0f;
  // fmod keeps the sign of its input, so -20 has to be lifted to 340.
  float local = std::fmod(yawDegrees - above - own, 360.0f);
  if (local < 0.0f) local += 360.0f;
  SetYawAngle(*yawObject, local);
  SetPitchAngle(*gameObject(), Clamp(pitchDegrees, minimumPitch, maximumPitch));
}

void MouseLook::Turn(float yawDelta, float pitchDelta) {
  GameObject* yawObject = YawObject();
  float local = std::fmod(yawObject->transform.localEulerAngles().y + yawDelta, 360.0f);
  if (local < 0.0f) local += 360.0f;
  SetYawAngle(*yawObject, local);
  const float p = gameObject()->transform.localEulerAngles().x;
  SetPitchAngle(*gameObject(), Clamp(p + pitchDelta, minimumPitch, maximumPitch));
}

Vec3 MouseLook::EyePosition() const {
  return gameObject()->WorldPosition();
}

void MouseLook::Update() {
  const FpsPlayer* player = FpsPlayer::Active();
  if (player != nullptr && player->IsDead()) return;
  if (Time::timeScale() <= 0.0f) return;  // paused: the pointer belongs to the menus
  // Mouse motion is already a distance, so it is not scaled by time; the keys and the stick are
  // rates and are.
  const float factor = sensitivity * kDegreesPerPixel;
  // A finger dragged on the look half turns as the mouse does.
  const Vec2 delta = Input::mouseDelta() + Touch::TakeLook();
  // Screen y grows downward; moving the mouse up looks up (positive pitch).
  float yawDelta = delta.x * factor;
  float pitchDelta = (invertY ? delta.y : -delta.y) * factor;
  // Unscaled time keeps the turn speed the same in slow motion. With the defaults a 0.02 s frame
  // turns 2.2 degrees, and half that for pitch. invertY does not touch the arrow keys.
  const float keyTurn = keyTurnSpeed * (sensitivity / 5.0f) * Time::unscaledDeltaTime();
  if (Input::GetKey(KeyCode::Left)) yawDelta -= keyTurn;
  if (Input::GetKey(KeyCode::Right)) yawDelta += keyTurn;
  if (Input::GetKey(KeyCode::Up)) pitchDelta += keyTurn * 0.5f;
  if (Input::GetKey(KeyCode::Down)) pitchDelta -= keyTurn * 0.5f;
  const Vec2 stick = Gamepad::Stick(Gamepad::Side::Right);
  const float padTurn = padTurnSpeed * (padSensitivity / 5.0f) * Time::unscaledDeltaTime();
  yawDelta += stick.x * padTurn;
  // Stick y counts like screen y: negative looks up unless padInvertY is set. Pitch runs at 0.6 of
  // the yaw rate, 90 degrees per second at the defaults.
  pitchDelta += (padInvertY ? stick.y : -stick.y) * padTurn * 0.6f;
  if (yawDelta != 0.0f || pitchDelta != 0.0f) Turn(yawDelta, pitchDelta);
}

}  // namespace rl::fps
