/*
 * Holds one shared controller state that the Set functions write and the queries read. Button
 * presses are latched when they are fed, while trigger presses are found by comparing the current
 * pull with the one EndFrame recorded. EndFrame must therefore run once per frame, after the
 * readers.
 */
#include "engine/input/Gamepad.h"

#include <cmath>

namespace rl {
namespace {

constexpr int kButtons = static_cast<int>(PadButton::Count);
constexpr int kAxes = static_cast<int>(PadAxis::Count);

struct PadState {
  int connected = 0;
  std::array<bool, kButtons> held{};
  std::array<bool, kButtons> down{};
  std::array<float, kAxes> axes{};
  std::array<bool, 2> triggerWas{};  // held at the end of the previous frame
};

PadState& State() {
  static PadState state;
  return state;
}

int Index(PadButton b) {
  const int i = static_cast<int>(b);
  return i >= 0 && i < kButtons ? i : -1;
}

// Below the dead zone a worn stick rests; above it the stick's travel is rescaled to 0..1.
float DeadZoned(float v) {
  // Rescaling from the edge of the dead zone avoids a jump there: 0.15 gives 0 and 0.575 gives
  // (0.575 - 0.15) / 0.85 = 0.5. The sign is put back at the end.
  const float a = std::fabs(v);
  if (a < Gamepad::kDeadZone) return 0.0f;
  const float scaled = (a - Gamepad::kDeadZone) / (1.0f - Gamepad::kDeadZone);
  return std::copysign(scaled > 1.0f ? 1.0f : scaled, v);
}

int TriggerIndex(Gamepad::Side side) {
  return side == Gamepad::Side::Left ? static_cast<int>(PadAxis::LeftTrigger) : static_cast<int>(PadAxis::RightTrigger);
}

}  // namespace

bool Gamepad::connected() {
  return State().connected > 0;
}

Vec2 Gamepad::Stick(Side side) {
  const auto& a = State().axes;
  const int x = side == Side::Left ? static_cast<int>(PadAxis::LeftX) : static_cast<int>(PadAxis::RightX);
  // Relies on PadAxis listing each stick's Y right after its X.
  return {DeadZoned(a[x]), DeadZoned(a[x + 1])};
}

float Gamepad::Trigger(Side side) {
  return State().axes[TriggerIndex(side)];
}

bool Gamepad::TriggerHeld(Side side) {
  return Trigger(side) >= kTriggerPressed;
}

bool Gamepad::TriggerDown(Side side) {
  // triggerWas holds left at 0 and right at 1, the order EndFrame writes.
  return TriggerHeld(side) && !State().triggerWas[side == Side::Left ? 0 : 1];
}

bool Gamepad::Button(PadButton b) {
  return Index(b) >= 0 && State().held[Index(b)];
}

bool Gamepad::ButtonDown(PadButton b) {
  return Index(b) >= 0 && State().down[Index(b)];
}

void Gamepad::SetConnected(int count) {
  State().connected = count < 0 ? 0 : count;
}

void Gamepad::SetButton(PadButton b, bool isDown) {
  const int i = Index(b);
  if (i < 0) return;
  PadState& s = State();
  // Only a change from released to held makes an edge, so repeated reports do not. The edge
  // outlasts a release in the same frame, so a quick tap is still seen.
  if (isDown && !s.held[i]) s.down[i] = true;
  s.held[i] = isDown;
}

void Gamepad::SetAxis(PadAxis axis, float value) {
  const int i = static_cast<int>(axis);
  // A NaN or infinite value is dropped and the axis keeps its last reading.
  if (i < 0 || i >= kAxes || !std::isfinite(value)) return;
  const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
  const float lo = trigger ? 0.0f : -1.0f;
  State().axes[i] = value < lo ? lo : value > 1.0f ? 1.0f : value;
}

// Leaves the connected count and this frame's press edges alone; EndFrame clears the edges.
void Gamepad::ReleaseAll() {
  PadState& s = State();
  s.held.fill(false);
  s.axes.fill(0.0f);
}

void Gamepad::EndFrame() {
  PadState& s = State();
  s.down.fill(false);
  s.triggerWas = {TriggerHeld(Side::Left), TriggerHeld(Side::Right)};
}

void Gamepad::Reset() {
  State() = PadState{};
}

}  // namespace rl
