// `ridgeline` as a player or a script starts it. It answers --help, --version and a bad argument by itself,
// then becomes the game (the same process, arguments and streams). The game links SDL with its image, sound
// and font libraries, some ninety shared libraries that took most of the time of a --help to load.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "apps/ridgeline/GameOptions.h"

namespace {

// The folder of this program, from the kernel's link to it (empty if there is none).
std::string OwnFolder() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(length));
  return path.substr(0, path.rfind('/') + 1);
}

bool IsProgram(const std::string& path) {
  return access(path.c_str(), X_OK) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  rl::GameOptions options;
  if (auto code = rl::ParseGameOptions(argc, argv, options)) return *code;
  // Beside this program in a build tree; where the installed tree keeps it otherwise.
  const std::string folder = OwnFolder();
  std::string game = folder + "ridgeline-game";
  if (!IsProgram(game)) game = folder + RIDGELINE_GAME_FROM_BINARY;
  execv(game.c_str(), argv);
  std::fprintf(stderr, "ridgeline: cannot start the game (%s): %s\n", game.c_str(), std::strerror(errno));
  return 1;
}
