#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rl {

// "line L, column C" of a byte offset, both counted from 1, for messages about text files.
std::string LineAndColumn(std::string_view text, std::size_t byte);

}  // namespace rl
