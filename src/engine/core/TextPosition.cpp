/*
 * Converts between byte offsets, readable positions and quoted tokens by scanning the text from
 * its start.
 */
#include "engine/core/TextPosition.h"

namespace rl {

std::string LineAndColumn(std::string_view text, std::size_t byte) {
  int line = 1;
  int column = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::size_t OffsetOfQuotedToken(std::string_view text, std::string_view complaint) {
  const std::size_t open = complaint.find('\'');
  const std::size_t close = open == std::string_view::npos ? open : complaint.find('\'', open + 1);
  if (close == std::string_view::npos || close == open + 1) return 0;
  const std::size_t at = text.find(complaint.substr(open + 1, close - open - 1));
  return at == std::string_view::npos ? 0 : at;
}

}  // namespace rl
