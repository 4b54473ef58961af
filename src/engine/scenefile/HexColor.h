#pragma once

#include <string>

namespace rl {

// "#RRGGBB" or "#RRGGBBAA" into 8-bit channels; false when malformed.
bool ParseHexColor(const std::string& text, unsigned char rgba[4]);

}  // namespace rl
