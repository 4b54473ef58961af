#pragma once

#include <string>

// Game controllers through SDL's game controller API, feeding rl::Gamepad;
// part of SdlPlatform's event pump. Controllers may come and go while the
// game runs: each one plugged in is opened, and unplugging lets go of
// whatever it held. The d-pad, A and B also press the arrow keys, Enter and
// Escape, so the menus work with a controller as with a keyboard.

#include <map>

union SDL_Event;

namespace rl {

class GamepadPump {
 public:
  GamepadPump() = default;
  GamepadPump(const GamepadPump&) = delete;
  GamepadPump& operator=(const GamepadPump&) = delete;
  ~GamepadPump();

  // Starts SDL's controller support and opens the controllers already there. Starts SDL's controllers, with the
  // mappings in `mappingsFile` (when it exists) added to its own and to those of SDL_GAMECONTROLLERCONFIG_FILE, which
  // SDL reads itself.
  void Open(const std::string& mappingsFile = {});
  void Close();
  // True when the event was a controller's.
  bool Handle(const SDL_Event& e);
  int count() const { return static_cast<int>(open_.size()); }

 private:
  void Add(int deviceIndex);
  void Remove(int instanceId);

  bool started_ = false;
  std::map<int, void*> open_;  // SDL_GameController handles, by joystick instance id
};

}  // namespace rl
