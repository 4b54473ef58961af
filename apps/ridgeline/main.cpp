/*
 * Fills the options from build settings and the command line, then runs the game unless parsing
 * already gave an exit code.
 */
#include "apps/ridgeline/GameApp.h"
#include "apps/ridgeline/GameOptions.h"

int main(int argc, char** argv) {
  rl::GameOptions options;
  options.dataFromBinary = RIDGELINE_DATA_FROM_BINARY;
  options.installDataDir = RIDGELINE_INSTALL_DATADIR;
  if (auto code = rl::ParseGameOptions(argc, argv, options)) return *code;
  return rl::RunGame(options);
}
