#pragma once

#include <string>
#include <vector>

namespace rl {

// One command of a scenario script: its words (quoted texts as one word,
// without the quotes) and where it stands.
struct ScenarioLine {
  int number = 0;
  std::vector<std::string> words;
};

struct ScenarioScript {
  std::string file;
  std::vector<ScenarioLine> lines;
};

// Reads a script; `#` starts a comment, blank lines are skipped. Returns false
// with "FILE: ..." or "FILE:LINE: ..." in `error` for a file that is not a
// plain readable file, a NUL byte, an unclosed quote or a script with no command.
bool ReadScenarioScript(const std::string& path, ScenarioScript& script, std::string& error);
// Splits one line into words; false on an unclosed quote.
bool SplitScenarioLine(const std::string& line, std::vector<std::string>& words);

}  // namespace rl
