#pragma once

// The Controls screen: one row per action with the key or button that does
// it. Clicking a row's key waits for the next key or mouse button and binds
// it (a key another action held moves over to this action's old key, and the
// prompt says so: "Move forward is now G");
// Escape stops waiting, or closes the screen. Reached from the settings
// screen and from a level's pause screen; the prefab "ControlsScreen" is
// included by both scenes.
//
//   { "type": "ControlsScreen", "screen": "Controls/Screen",
//     "rowTemplate": "Controls/Screen/Panel/RowTemplate", "rows": "Controls/Screen/Panel/Rows",
//     "prompt": "Controls/Screen/Panel/Prompt", "rowsPerColumn": 10, "cellStep": [470, 38] }
//
// The row template holds a "Label" text and a "Key" button with a "Label" text.
// Under the rows, a controller's look: the right stick's speed (`padLook`, a
// slider from 0.1 to 0.9) and its up-down sense (`padInvertOn`/`padInvertOff`),
// stored at once and used from the next frame, in a level too.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Live.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rl {
class Button;
class Slider;
class Text;
}  // namespace rl

class ControlsScreen : public rl::Behaviour<ControlsScreen> {
 public:
  static constexpr const char* kTypeName = "ControlsScreen";

  static inline rl::Live<ControlsScreen> instance;

  rl::Ref<rl::GameObject> screen;
  rl::Ref<rl::GameObject> rowTemplate;
  rl::Ref<rl::GameObject> rows;
  rl::Ref<rl::Text> prompt;
  rl::Ref<rl::Slider> padLook;
  rl::Ref<rl::Button> padInvertOn;
  rl::Ref<rl::Button> padInvertOff;
  // Rows run down a column, then on in the next one.
  int rowsPerColumn = 10;
  rl::Vec2 cellStep{470.0f, 38.0f};

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void Reflect(rl::FieldVisitor& v) override;

  // Button handlers.
  void Open();
  void Close();
  void ResetToDefaults();
  void PadLookChanged(float sensitivity);  // a slider: no click sound
  void PadInvertOnClicked();
  void PadInvertOffClicked();

  // Starts waiting for the key of the action at `index` (an rl::Action).
  void Choose(int index);
  bool IsOpen() const;
  bool waiting() const { return waiting_ >= 0; }
  // True while the screen is open and on the frame it closed: the back key
  // pressed then was the screen's, not the level's pause key.
  static bool HasBackKey();

 private:
  void MakeRows();
  void Refresh();
  void Bind(int binding);
  void StopWaiting();

  std::vector<rl::GameObject*> rowObjects_;
  std::string notice_;  // what a swap moved, shown until the next choice
  rl::Color promptColor_ = rl::Color::White();
  int waiting_ = -1;
  long long chosenFrame_ = -1;
  long long closedFrame_ = -1;
  bool boundByMouse_ = false;
};
