#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// The loading scene: starts the background music, spins the spinner and
// breathes the arc, then opens the menu.
class Loading : public rl::Behaviour<Loading> {
 public:
  static constexpr const char* kTypeName = "Loading";
  static constexpr float kArcTop = 0.3f;
  static constexpr float kArcBottom = 0.02f;

  float waitForSecond = 0.0f;
  // The spinner, turned about its own z axis.
  rl::Ref<rl::GameObject> rectComponent;
  // The arc: a radially filled image whose fill grows and shrinks.
  rl::Ref<rl::Image> imageComp;
  float rotateSpeed = 200.0f;
  // Fill steps are per frame, not per second.
  float openSpeed = 0.005f;
  float closeSpeed = 0.01f;

  void Start() override;
  void Update() override;
  void Reflect(rl::FieldVisitor& v) override;

  rl::Routine LoadScene(std::string sceneName);

 private:
  void changeSize();

  bool up = false;  // NOLINT(readability-identifier-naming): named as the game's design names it
};
