#include "frontend/RotateThis.h"

#include <cmath>

#include "platform/engine/Engine.h"

void RotateThis::Update() {
  rl::Transform& t = transform();
  t.Rotate(Angles * rl::Time::deltaTime() * SpeedOfRotation);
  // Kept within a turn so a spinner left running for hours stays precise.
  t.localEulerAngles = {std::fmod(t.localEulerAngles.x, 360.0f), std::fmod(t.localEulerAngles.y, 360.0f),
                        std::fmod(t.localEulerAngles.z, 360.0f)};
}
