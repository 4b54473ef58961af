#!/usr/bin/env bash
# Builds Ridgeline (installing what it needs) and starts the game.
# Extra arguments go to the game, e.g. scripts/play.sh --help
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh" --game
jobs=$(nproc 2>/dev/null || echo 2)
# The game alone: tests and benchmarks are not needed to play (scripts/test.sh turns them on again).
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRIDGELINE_TESTS=OFF -DRIDGELINE_BENCH=OFF >/dev/null
# Everything the game is made of: the binary, the generated assets and the pictures it draws of its own levels and weapons.
cmake --build "$root/build" -j "$jobs"
# The build tree holds content/ and assets/ beside the binary, where the game looks first.
exec "$root/build/ridgeline" "$@"
