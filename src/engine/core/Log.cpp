/*
 * Keeps one process-wide log state, created on first use, and sends each line both to the bounded
 * memory and to one live destination.
 */
#include "engine/core/Log.h"

namespace rl {
namespace {

struct LogState {
  std::deque<std::string> lines;
  std::FILE* echo = stderr;
  Log::Output output = nullptr;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Write(std::string_view line) {
  LogState& state = State();
  if (state.lines.size() >= kKeptLines) state.lines.pop_front();
  // Only the kept copy is cut, so Contains() cannot find text beyond the first 1024 characters of
  // a line, though the output or stream gets it whole.
  state.lines.emplace_back(line.substr(0, kKeptLineLength));
  if (state.output != nullptr) {
    state.output(line);
  } else if (state.echo != nullptr) {
    // The length is passed explicitly because a string_view need not end in a null character.
    std::fprintf(state.echo, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(state.echo);
  }
}

const std::deque<std::string>& Log::Lines() {
  return State().lines;
}

bool Log::Contains(std::string_view text) {
  for (const std::string& line : State().lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

void Log::Clear() {
  State().lines.clear();
}

void Log::SetEcho(std::FILE* stream) {
  State().echo = stream;
}

void Log::SetOutput(Output output) {
  State().output = output;
}

}  // namespace rl
