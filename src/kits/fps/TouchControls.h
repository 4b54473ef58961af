#pragma once

// The on-screen controls of a level for touch screens, on the HUD. Hidden
// until a finger touches the screen; then a finger put down on the left half
// holds a move stick where it landed, one on the right half looks around as
// it drags, and fingers on the buttons fire (held), zoom, reload, throw a
// grenade and switch weapon. A finger that lands on a HUD button (pause)
// is that button's alone. While the game is paused the fingers work the menus.
//
//   { "type": "TouchControls", "root": "HUD/Touch", "stickBase": "HUD/Touch/StickBase",
//     "stickKnob": "HUD/Touch/StickBase/Knob", "fire": "HUD/Touch/Fire", "zoom": "HUD/Touch/Zoom",
//     "reload": "HUD/Touch/Reload", "grenade": "HUD/Touch/Grenade", "switchWeapon": "HUD/Touch/Switch" }

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"

namespace rl::fps {

class TouchControls : public Behaviour<TouchControls> {
 public:
  static constexpr const char* kTypeName = "TouchControls";

  Ref<GameObject> root;
  Ref<GameObject> stickBase;
  Ref<GameObject> stickKnob;
  Ref<GameObject> fire;
  Ref<GameObject> zoom;
  Ref<GameObject> reload;
  Ref<GameObject> grenade;
  Ref<GameObject> switchWeapon;
  float stickRadius = 90.0f;  // canvas pixels of finger travel for a full push
  float lookScale = 1.5f;     // look motion per canvas pixel dragged, as mouse pixels

  void Reflect(FieldVisitor& v) override;
  void Update() override;
  void OnDisable() override;

 private:
  enum class Role { None, Stick, Look, Button, Taken };
  struct Held {
    long long id = -1;
    Role role = Role::None;
    TouchButton button = TouchButton::Count;
    Vec2 start;
  };

  void Claim(const Touch::Finger& finger);
  GameObject* ButtonObject(TouchButton button) const;
  void ShowStick(const Held* stick);

  std::array<Held, 10> held_{};
};

}  // namespace rl::fps
