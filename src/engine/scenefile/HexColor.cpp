/*
 * Turns hex text into 8-bit channels pair by pair; a bad digit returns false after rgba has been
 * partly written.
 */
#include "engine/scenefile/HexColor.h"

namespace rl {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ParseHexColor(const std::string& text, unsigned char rgba[4]) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Seven characters never reach channel 3: "#FF8000" gives 255, 128, 0 and keeps this alpha.
  rgba[3] = 255;
  for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
    const int hi = HexDigit(text[i]);
    const int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    rgba[channel] = static_cast<unsigned char>(hi * 16 + lo);
  }
  return true;
}

}  // namespace rl
