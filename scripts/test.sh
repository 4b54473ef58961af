#!/usr/bin/env bash
# Builds Ridgeline with warnings as errors and runs every test twice: a normal
# build, then one under AddressSanitizer and UndefinedBehaviorSanitizer. CTest
# is the runner. Between the two, the code is linted (scripts/lint.sh).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc 2>/dev/null || echo 2)

run_suite() {
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 300)
}

echo "== tests =="
run_suite "$root/build" -DCMAKE_BUILD_TYPE=Release -DRIDGELINE_TESTS=ON -DRIDGELINE_BENCH=ON -DRIDGELINE_WERROR=ON
echo "== lint =="
"$root/scripts/lint.sh" "$root/build"
echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DRIDGELINE_SANITIZE=ON -DRIDGELINE_TESTS=ON -DRIDGELINE_BENCH=OFF -DRIDGELINE_WERROR=ON
