#!/usr/bin/env bash
# Runs scripts/install-deps.sh against stand-in system tools, one case a line:
# who runs it, which tools exist, and what must come out.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# make_tools DIR UID TOOLS... : a PATH folder holding only the named stand-ins.
make_tools() {
  local dir=$1 uid=$2
  shift 2
  mkdir -p "$dir"
  ln -s "$(command -v grep)" "$dir/grep"
  printf '#!/bin/sh\necho %s\n' "$uid" >"$dir/id"
  local tool
  for tool in "$@"; do
    case $tool in
      dpkg-query-none) printf '#!/bin/sh\nexit 1\n' >"$dir/dpkg-query" ;;
      dpkg-query-all) printf '#!/bin/sh\necho "install ok installed"\n' >"$dir/dpkg-query" ;;
      apt-get) printf '#!/bin/sh\necho "apt-get $*" >>"%s/calls"\n' "$dir" >"$dir/apt-get" ;;
      sudo) printf '#!/bin/sh\necho "sudo $1" >>"%s/calls"\nexec "$@"\n' "$dir" >"$dir/sudo" ;;
    esac
  done
  chmod +x "$dir"/*
}

# check NAME UID "TOOLS" EXPECTED_RC "TEXT IN OUTPUT" "TEXT IN CALLS (or -none-)"
check() {
  local name=$1 uid=$2 tools=$3 want_rc=$4 want_text=$5 want_calls=$6
  local dir="$work/$name"
  # shellcheck disable=SC2086
  make_tools "$dir" "$uid" $tools
  local out rc calls=""
  out=$(PATH="$dir" "$BASH" "$root/scripts/install-deps.sh" 2>&1)
  rc=$?
  [[ -f $dir/calls ]] && calls=$(cat "$dir/calls")
  local ok=1
  [[ $rc -eq $want_rc ]] || ok=0
  [[ $out == *"$want_text"* ]] || ok=0
  if [[ $want_calls == -none- ]]; then
    [[ -z $calls ]] || ok=0
  else
    [[ $calls == *"$want_calls"* ]] || ok=0
  fi
  if ((ok)); then
    echo "ok   $name"
  else
    echo "FAIL $name: exit $rc (want $want_rc)"
    echo "  output: $out"
    echo "  calls: ${calls:-none}"
    failures=$((failures + 1))
  fi
}

check user_without_sudo 1000 "dpkg-query-none apt-get" 1 \
  "as root, run: apt-get update && apt-get install -y -q --no-install-recommends build-essential" -none-
check user_with_sudo 1000 "dpkg-query-none apt-get sudo" 0 "Installing: build-essential" "sudo apt-get"
check root_missing 0 "dpkg-query-none apt-get" 0 "Installing:" "apt-get install -y -q --no-install-recommends"
check root_all_present 0 "dpkg-query-all apt-get" 0 "" -none-
check no_apt 1000 "" 0 "libsdl2-dev libsdl2-ttf-dev" -none-

exit $((failures > 0))
