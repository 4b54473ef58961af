/*
 * Turns script text into numbered word lists: ReadScenarioScript feeds each line to
 * SplitScenarioLine, drops those that yield no words, and stops at the first unclosed quote.
 */
#include "apps/ridgeline/ScenarioScript.h"

#include <fstream>

namespace rl {

bool SplitScenarioLine(const std::string& line, std::vector<std::string>& words) {
  words.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      // Quoted text keeps its blanks and any #, and "" gives an empty word; there is no escape for
      // a quote inside.
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string::npos) return false;
      words.push_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      // A bare word ends only at a blank, so a#b stays one word.
      std::size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
      words.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return true;
}

bool ReadScenarioScript(const std::string& path, ScenarioScript& script, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot read the script";
    return false;
  }
  script.file = path;
  script.lines.clear();
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    // Blank and comment lines count too, so messages match the file's own numbering.
    ++number;
    ScenarioLine line{number, {}};
    if (!SplitScenarioLine(text, line.words)) {
      error = path + ":" + std::to_string(number) + ": expected a closing quote, found the end of the line";
      return false;
    }
    if (!line.words.empty()) script.lines.push_back(std::move(line));
  }
  return true;
}

}  // namespace rl
