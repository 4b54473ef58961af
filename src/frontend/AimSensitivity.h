#pragma once

#include <string>

namespace rl {
class PreferenceStore;
}

// The aim sensitivity setting ("AIMSensitivity"). The settings slider writes
// 0.1 to 0.9; a stored value outside that (a hand-edited or damaged store)
// reads as the nearest end, and one that is no finite number as the default,
// so the look never turns by NaN or infinity and the level keeps its world.
namespace AimSensitivity {

constexpr float kMin = 0.1f;
constexpr float kMax = 0.9f;
constexpr float kDefault = 0.5f;

float Clamped(float stored);
// The stored value made usable; `notice` gets one line when it had to change, else stays empty.
float Stored(const rl::PreferenceStore& store, std::string& notice);

}  // namespace AimSensitivity
