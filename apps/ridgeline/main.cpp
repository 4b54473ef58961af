#include "apps/ridgeline/GameApp.h"
#include "apps/ridgeline/GameOptions.h"

int main(int argc, char** argv) {
  rl::GameOptions options;
  options.contentDir = RIDGELINE_DEFAULT_CONTENT;
  options.assetDir = RIDGELINE_DEFAULT_ASSETS;
  if (auto code = rl::ParseGameOptions(argc, argv, options)) return *code;
  return rl::RunGame(options);
}
