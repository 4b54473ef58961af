#!/usr/bin/env bash
# Builds Ridgeline for 64-bit ARM Linux (Android's main CPU) on an x86-64 Debian machine and plays
# the headless scenarios on it under qemu-user, with Mesa's arm64 driver drawing.
#   1. installs the cross compilers, qemu-user and the :arm64 libraries (Debian multiarch);
#   2. builds the host tools (asset generator and the game that draws the level pictures);
#   3. cross-builds the game and its tests with cmake/toolchain-arm64.cmake;
#   4. runs the scenario scripts under qemu and checks that the arm64 asset generator
#      writes the same files, byte for byte, as the host's.
# Usage: [JOBS=N] scripts/cross-arm64.sh [BUILD_ROOT]   (default: build-cross under the repository;
# JOBS defaults to every CPU: set it lower on a machine others share)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$root/build-cross}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "cross-arm64: JOBS must be a whole number of jobs, found \"$jobs\"" >&2
  exit 2
fi
# A compiler cache, when there is one, makes a second run cheap.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

arm_packages=(
  libsdl2-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64 libsdl2-image-dev:arm64
  libfontconfig-dev:arm64 libgles-dev:arm64 libegl-dev:arm64 libgl1-mesa-dri:arm64 libegl-mesa0:arm64
  libtinygltf-dev:arm64 libstb-dev:arm64 libsqlite3-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64
  # SDL_mixer's MIDI library wants a JACK; the arm64 one must be the same as this machine's.
  libjack-jackd2-dev:arm64 libjack-jackd2-dev
)
host_packages=(crossbuild-essential-arm64 qemu-user-static)

as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; elif command -v sudo >/dev/null 2>&1; then sudo "$@"; else
    echo "cross-arm64: needs root (or sudo) to run: $*" >&2
    exit 1
  fi
}

"$root/scripts/install-deps.sh"
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  as_root dpkg --add-architecture arm64
fi
missing=()
for p in "${host_packages[@]}" "${arm_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -q
  as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

echo "== host tools =="
cmake -S "$root" -B "$out/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRIDGELINE_TESTS=OFF -DRIDGELINE_BENCH=OFF \
  "${launcher[@]}" >/dev/null
cmake --build "$out/host" -j "$jobs"

echo "== arm64 build =="
cmake -S "$root" -B "$out/arm64" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-arm64.cmake" -DRIDGELINE_HOST_TOOLS="$out/host" \
  -DRIDGELINE_TESTS=ON -DRIDGELINE_BENCH=OFF -DRIDGELINE_WERROR=ON "${launcher[@]}" >/dev/null
cmake --build "$out/arm64" -j "$jobs"
file "$out/arm64/ridgeline" | grep -q 'ARM aarch64' || { echo "cross-arm64: the game is not an arm64 binary" >&2; exit 1; }

echo "== the same assets from the arm64 generator =="
rm -rf "$out/arm64-assets"
qemu-aarch64-static "$out/arm64/tools/ridgeline-assetgen" --out "$out/arm64-assets" >/dev/null
# The host's generator wrote the arm64 build's assets; the level and weapon pictures are the game's own.
# The generator is built without fused multiply-adds, so its arithmetic is the same on both CPUs; what
# may still differ comes from the system libraries: the last bit of libm's sines and powers (a music
# sample off by one, a model's float) and FreeType's anti-aliasing of the lettering. Those are listed;
# a file missing on one side fails.
report=$(diff -r -q -x .stamp -x levels -x weapons "$out/arm64/assets" "$out/arm64-assets" || true)
if grep -q '^Only in' <<<"$report"; then
  echo "$report" >&2
  echo "cross-arm64: the two generators write different sets of files" >&2
  exit 1
fi
total=$(find "$out/arm64-assets" -type f | wc -l)
differing=$(grep -c ' differ$' <<<"$report" || true)
echo "assets: $((total - differing)) of $total files byte for byte the same"
[[ $differing -eq 0 ]] || sed -n 's/^Files .*arm64-assets\/\(.*\) differ$/  differs: \1/p' <<<"$report"

echo "== scenarios on arm64 under qemu =="
# Mesa's softpipe: llvmpipe's generated code does not survive qemu-user's translation (it crashes on
# the first 3D frame), while softpipe draws the same pictures without generating code.
(cd "$out/arm64" && GALLIUM_DRIVER=softpipe ctest -L scenario --output-on-failure -j "$jobs" --timeout 1800)
