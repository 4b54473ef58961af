#include "apps/ridgeline/ScenarioScript.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace rl {
namespace {

// Far above any script a tester writes; a larger file is not a script.
constexpr std::size_t kMaxScriptBytes = std::size_t{4} << 20;

}  // namespace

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
  // A plain file only: a pipe or device could block the run or never end, a
  // folder reads as nothing, and nothing read must not pass for a script that held.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    error = path + ": cannot read the script: no such file";
    return false;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = path + ": cannot read the script: not a plain file (a folder, pipe or device)";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot read the script";
    return false;
  }
  std::string text;
  char chunk[1 << 16];
  while (in && text.size() <= kMaxScriptBytes) {
    in.read(chunk, sizeof chunk);
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) {
    error = path + ": cannot read the script: the file gave a read error";
    return false;
  }
  if (text.size() > kMaxScriptBytes) {
    error = path + ": cannot read the script: larger than " + std::to_string(kMaxScriptBytes / (1 << 20)) + " MB";
    return false;
  }
  script.file = path;
  script.lines.clear();
  int number = 0;
  for (std::size_t from = 0; from < text.size();) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(from, end - from);
    from = end + 1;
    ++number;
    const std::string where = path + ":" + std::to_string(number) + ": ";
    // A NUL would cut every name on it short where the system reads it.
    if (line.find('\0') != std::string::npos) {
      error = where + "expected text, found a NUL byte";
      return false;
    }
    ScenarioLine entry{number, {}};
    if (!SplitScenarioLine(line, entry.words)) {
      error = where + "expected a closing quote, found the end of the line";
      return false;
    }
    if (!entry.words.empty()) script.lines.push_back(std::move(entry));
  }
  if (script.lines.empty()) {
    error = path + ":" + std::to_string(std::max(number, 1)) + ": expected a command, found none in the whole script";
    return false;
  }
  return true;
}

}  // namespace rl
