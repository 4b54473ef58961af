#!/usr/bin/env bash
# Builds Ridgeline (installing what it needs) and starts the game.
# Extra arguments go to the game, e.g. scripts/play.sh --help
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" --target ridgeline -j "$jobs"
exec "$root/build/ridgeline" --content "$root/content" --assets "$root/build/assets" "$@"
