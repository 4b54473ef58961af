/*
 * Tracks the fingers on the screen and keeps the movement, look and button values that on-screen
 * controls derive from them. One finger at a time also drives Input's pointer and mouse button 0.
 * EndFrame ages only the finger list; look motion and presses wait until they are taken or
 * released.
 */
#include "engine/input/Touch.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace rl {
namespace {

constexpr int kButtons = static_cast<int>(TouchButton::Count);

struct TouchState {
  std::vector<Touch::Finger> fingers;
  bool seen = false;
  // -1 means no finger is the pointer. Down tests for a value below 0, so finger ids must not be
  // negative.
  long long pointerFinger = -1;
  Vec2 move;
  Vec2 look;
  std::array<bool, kButtons> held{};
  std::array<bool, kButtons> pressed{};
};

TouchState& State() {
  static TouchState state;
  return state;
}

// Skips lifted fingers, so an id used again within the same frame starts a new entry. The pointer
// returned is good only until the list changes.
Touch::Finger* Find(long long id) {
  for (Touch::Finger& f : State().fingers) {
    if (f.id == id && !f.ended) return &f;
  }
  return nullptr;
}

int Index(TouchButton b) {
  const int i = static_cast<int>(b);
  return i >= 0 && i < kButtons ? i : -1;
}

}  // namespace

void Touch::Down(long long id, Vec2 position) {
  TouchState& s = State();
  s.seen = true;
  if (Find(id) != nullptr) return Move(id, position);
  // The previous position starts equal to the current one, so a new finger shows no motion at
  // first.
  s.fingers.push_back({id, position, position, true, false});
  if (s.pointerFinger < 0) {
    s.pointerFinger = id;
    Input::SetPointer(position);
    Input::SetMouseButton(0, true, true);
  }
}

void Touch::Move(long long id, Vec2 position) {
  Finger* f = Find(id);
  if (f == nullptr) return;
  f->position = position;
  if (id == State().pointerFinger) Input::SetPointer(position);
}

void Touch::Up(long long id) {
  Finger* f = Find(id);
  if (f == nullptr) return;
  // The entry stays until EndFrame, so readers of fingers() can see the lift this frame.
  f->ended = true;
  if (id == State().pointerFinger) {
    // Other fingers still down do not take over the pointer; the next new finger does.
    State().pointerFinger = -1;
    Input::SetMouseButton(0, false, true);
  }
}

void Touch::EndFrame() {
  auto& fingers = State().fingers;
  fingers.erase(std::remove_if(fingers.begin(), fingers.end(), [](const Finger& f) { return f.ended; }), fingers.end());
  for (Finger& f : fingers) {
    f.began = false;
    f.previous = f.position;
  }
}

void Touch::Reset() {
  State() = TouchState{};
}

const std::vector<Touch::Finger>& Touch::fingers() {
  return State().fingers;
}

bool Touch::seen() {
  return State().seen;
}

void Touch::SetMove(Vec2 m) {
  State().move = m;
}

Vec2 Touch::move() {
  return State().move;
}

void Touch::AddLook(Vec2 pixels) {
  State().look = State().look + pixels;
}

Vec2 Touch::TakeLook() {
  const Vec2 look = State().look;
  State().look = {};
  return look;
}

void Touch::SetHeld(TouchButton b, bool isHeld) {
  const int i = Index(b);
  if (i < 0) return;
  // The press is latched apart from held, so a tap released before anyone reads it still reaches
  // TakePress.
  if (isHeld && !State().held[i]) State().pressed[i] = true;
  State().held[i] = isHeld;
}

bool Touch::Held(TouchButton b) {
  return Index(b) >= 0 && State().held[Index(b)];
}

bool Touch::TakePress(TouchButton b) {
  const int i = Index(b);
  if (i < 0 || !State().pressed[i]) return false;
  State().pressed[i] = false;
  return true;
}

// Drops untaken look motion and presses too, so they cannot take effect later. The finger list and
// the pointer are not touched.
void Touch::ReleaseControls() {
  TouchState& s = State();
  s.move = {};
  s.look = {};
  s.held.fill(false);
  s.pressed.fill(false);
}

}  // namespace rl
