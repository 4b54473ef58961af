/*
 * Builds a complete WAV file in memory: a 44 byte header, then the samples as 16-bit integers. The
 * Put helpers append the low byte first by shifting, so the result does not depend on the
 * machine's byte order.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace rl::assetgen {
namespace {

void PutText(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xff));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const Sound& sound) {
  const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutText(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36, plus the data.
  PutU32(out, 36 + dataBytes);
  PutText(out, "WAVE");
  PutText(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, Sound::kRate);
  PutU32(out, Sound::kRate * 2);
  PutU16(out, 2);
  PutU16(out, 16);
  PutText(out, "data");
  PutU32(out, dataBytes);
  for (float v : sound.samples) {
    // Clamping comes first, so 1.5 becomes 32767 instead of wrapping to a negative sample.
    const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
  }
  return out;
}

}  // namespace rl::assetgen
