#!/usr/bin/env bash
# Builds Ridgeline with warnings as errors and runs every test twice: a normal
# build, then one under AddressSanitizer and UndefinedBehaviorSanitizer. CTest
# is the runner. The code is linted (scripts/lint.sh) while the sanitizer tree
# builds, so each fills the cores the other leaves idle; its findings are shown
# before the sanitizer tests run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc 2>/dev/null || echo 2)

configure() {
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

run_tests() {
  (cd "$1" && ctest --output-on-failure -j "$jobs" --timeout 300)
}

echo "== tests =="
configure "$root/build" -DCMAKE_BUILD_TYPE=Release -DRIDGELINE_TESTS=ON -DRIDGELINE_BENCH=ON -DRIDGELINE_WERROR=ON
run_tests "$root/build"

echo "== lint, beside the sanitizer build =="
lint_log=$(mktemp)
trap 'rm -f "$lint_log"' EXIT
"$root/scripts/lint.sh" "$root/build" >"$lint_log" 2>&1 &
lint=$!
# The generated art of the first build serves the second; the tests still run the generator and the
# game's picture drawing under the sanitizers and compare with it.
configure "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DRIDGELINE_SANITIZE=ON -DRIDGELINE_TESTS=ON \
  -DRIDGELINE_BENCH=OFF -DRIDGELINE_WERROR=ON -DRIDGELINE_ASSETS_FROM="$root/build/assets"
lint_status=0
wait "$lint" || lint_status=$?
cat "$lint_log"
[[ $lint_status -eq 0 ]] || exit "$lint_status"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_tests "$root/build-asan"
