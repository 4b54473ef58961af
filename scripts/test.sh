#!/usr/bin/env bash
# Builds Ridgeline with warnings as errors and runs every test twice: a normal
# build, then one under AddressSanitizer and UndefinedBehaviorSanitizer. CTest
# is the runner. The code is linted (scripts/lint.sh) while the sanitizer tree
# builds, so each fills the cores the other leaves idle; its findings are shown
# before the sanitizer tests run. Each phase ends with the time it took, on the
# clock and in CPU seconds.
# Usage: scripts/test.sh [--prune]
#   --prune: once the Release tree's tests have passed, delete what no later step reads there (object files,
#            compiled headers), so that a machine with little disk holds both trees; the next build of a pruned
#            tree starts over. (The sanitizer tree keeps its objects: its package test installs through the
#            build, which would make them again.)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prune=0
for arg in "$@"; do
  case $arg in
    --prune) prune=1 ;;
    *)
      echo "usage: $0 [--prune]" >&2
      exit 2
      ;;
  esac
done
"$root/scripts/install-deps.sh"
jobs=$(nproc 2>/dev/null || echo 2)

# CPU seconds of the finished child processes so far (user + system), from bash's own count, which only
# this shell (not a subshell) holds.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
times_file=$scratch/times
cpu_seconds() {
  times >"$times_file"
  cpu=$(sed -n 2p "$times_file" | awk '{ for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); s += t[1] * 60 + t[2] } } END { printf "%.0f", s }')
}
phase_started=$SECONDS
cpu_seconds
phase_cpu=$cpu
phase_end() {
  cpu_seconds
  echo "-- $1: $((SECONDS - phase_started)) s, $((cpu - phase_cpu)) CPU-s"
  phase_started=$SECONDS
  phase_cpu=$cpu
}

configure() {
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

run_tests() {
  (cd "$1" && ctest --output-on-failure -j "$jobs" --timeout 300)
}

# What the Release tree keeps when pruned: the programs, the generated assets and the shader cache the
# sanitizer tree reads, the compile database and headers the lint reads.
prune_tree() {
  [[ $prune -eq 1 ]] || return 0
  find "$1" \( -name '*.o' -o -name '*.gch' \) -type f -delete
  echo "-- $(basename "$1") pruned: $(du -sh "$1" | cut -f1)"
}

echo "== tests =="
configure "$root/build" -DCMAKE_BUILD_TYPE=Release -DRIDGELINE_TESTS=ON -DRIDGELINE_BENCH=ON -DRIDGELINE_WERROR=ON
phase_end "Release configure and build"
run_tests "$root/build"
phase_end "Release tests"
prune_tree "$root/build"

echo "== lint, beside the sanitizer build =="
lint_log=$scratch/lint.log
"$root/scripts/lint.sh" "$root/build" >"$lint_log" 2>&1 &
lint=$!
# The generated art of the first build serves the second, and so does the shader cache its tests filled;
# the tests still run the generator and the game's picture drawing under the sanitizers and compare with it.
configure "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DRIDGELINE_SANITIZE=ON -DRIDGELINE_TESTS=ON \
  -DRIDGELINE_BENCH=OFF -DRIDGELINE_WERROR=ON -DRIDGELINE_ASSETS_FROM="$root/build/assets" \
  -DRIDGELINE_SHADER_CACHE="$root/build/mesa-shader-cache"
lint_status=0
wait "$lint" || lint_status=$?
phase_end "lint and sanitizer build"
cat "$lint_log"
[[ $lint_status -eq 0 ]] || exit "$lint_status"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_tests "$root/build-asan"
phase_end "sanitizer tests"
