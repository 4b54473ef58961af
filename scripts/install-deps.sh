#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test Ridgeline.
# Safe to run again: only missing packages are installed.
# Usage: scripts/install-deps.sh [--game]   (--game: only what building and playing need)
set -euo pipefail

game_packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libfontconfig-dev
  libgles-dev libegl-dev libgl1-mesa-dri libglm-dev libtinygltf-dev libstb-dev
  libsqlite3-dev nlohmann-json3-dev libcli11-dev
  fonts-dejavu-core help2man
)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth python3 clang-format clang-tidy lintian appstream
  fonts-urw-base35)  # a second family, its metrics unlike DejaVu's: the label placement test

packages=("${game_packages[@]}")
if [[ ${1:-} != --game ]]; then
  packages+=("${test_packages[@]}")
fi

# Elsewhere than Debian and its kin the names differ; CMake names whatever it cannot find.
if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  echo "install-deps: no apt here; install the equivalents of these Debian packages yourself:"
  echo "  ${packages[*]}"
  echo "install-deps: going on; the build's configure step names any library it cannot find"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

install=(apt-get install -y -q --no-install-recommends "${missing[@]}")
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps: missing packages, and neither root nor sudo is available to install them." >&2
    echo "install-deps: as root, run: apt-get update && ${install[*]}" >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" "${install[@]}"
