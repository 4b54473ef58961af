#pragma once

#include <functional>

namespace rl {

class Component;

// The button click of every screen. The game's audio says how to play it;
// screens of any subsystem play it without knowing who makes the sound.
class ClickSound {
 public:
  // Replaces the player of the click; it lasts as long as `owner`.
  static void Set(const Component& owner, std::function<void()> play);
  // Plays the click; nothing when no live owner has set one.
  static void Play();
};

}  // namespace rl
