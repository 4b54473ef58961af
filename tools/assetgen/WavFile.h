#pragma once

#include <cstdint>
#include <vector>

#include "Sound.h"

namespace rl::assetgen {

// RIFF/WAVE bytes: PCM, 16 bit, mono, at Sound::kRate.
std::vector<std::uint8_t> EncodeWav(const Sound& sound);

}  // namespace rl::assetgen
