#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rl {

// "line L, column C" of a byte offset, both counted from 1, for messages about text files.
std::string LineAndColumn(std::string_view text, std::size_t byte);

// Where the token a JSON reader quotes in its complaint ("... parsing '1e999'")
// first stands in `text`; 0 when the complaint quotes none or it is not found.
std::size_t OffsetOfQuotedToken(std::string_view text, std::string_view complaint);

}  // namespace rl
