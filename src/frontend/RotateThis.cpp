#include "frontend/RotateThis.h"

#include <cmath>

#include "engine/core/Engine.h"

void RotateThis::Update() {
  rl::Transform& t = transform();
  t.Rotate(Angles * rl::Time::deltaTime() * SpeedOfRotation);
  // Kept within a turn so a spinner left running for hours stays precise.
  const rl::Vec3 a = t.localEulerAngles();
  t.SetLocalEulerAngles({std::fmod(a.x, 360.0f), std::fmod(a.y, 360.0f), std::fmod(a.z, 360.0f)});
}
