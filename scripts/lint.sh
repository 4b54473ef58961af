#!/usr/bin/env bash
# Checks formatting and static analysis against .clang-format and .clang-tidy.
# Usage: scripts/lint.sh BUILD_DIR [FOLDER...]
#   BUILD_DIR holds compile_commands.json (configure with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON).
#   FOLDERs are relative to the repository root; the default is src apps tools tests.
# Exits non-zero when any file is misformatted or clang-tidy reports anything.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if [[ $# -lt 1 ]]; then
  echo "usage: $0 BUILD_DIR [FOLDER...]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
shift
folders=("$@")
[[ ${#folders[@]} -gt 0 ]] || folders=(src apps tools tests)
database="$build/compile_commands.json"
if [[ ! -f $database ]]; then
  echo "lint: no compile_commands.json in $build" >&2
  exit 2
fi

# Versioned names first, as distributions install them.
pick() {
  local name
  for name in "$@"; do
    if command -v "$name" >/dev/null 2>&1; then
      echo "$name"
      return
    fi
  done
  echo "lint: none of $* found" >&2
  exit 2
}
format=$(pick clang-format-14 clang-format)
tidy=$(pick clang-tidy-14 clang-tidy)
jobs=$(nproc 2>/dev/null || echo 2)

cd "$root"
status=0

# clang-tidy cannot read the compiler's precompiled headers; give it a copy of
# the database whose forced includes point at plain copies of those headers.
lintdb=$(mktemp -d)
trap 'rm -rf "$lintdb"' EXIT
while read -r header; do
  mkdir -p "$lintdb/pch/$(dirname "${header#"$build"/}")"
  cp "$header" "$lintdb/pch/${header#"$build"/}"
done < <(grep -o "$build/[^ \"]*/cmake_pch\.hxx" "$database" | sort -u)
sed "s#$build/\([^ \"]*/cmake_pch\.hxx\)#$lintdb/pch/\1#g" "$database" > "$lintdb/compile_commands.json"

echo "== clang-format =="
mapfile -t sources < <(find "${folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
if [[ ${#sources[@]} -gt 0 ]]; then
  "$format" --dry-run -Werror "${sources[@]}" || status=1
fi

echo "== clang-tidy =="
# Only translation units the build knows, so each is checked with its real flags.
pattern=$(printf '%s|' "${folders[@]}")
pattern="^$root/(${pattern%|})/"
mapfile -t units < <(sed -n 's/.*"file": *"\([^"]*\)".*/\1/p' "$database" | grep -E "$pattern" | sort -u)
# Headers are checked in our folders and in the build's include folders that link to them, matched from
# this checkout's root: the configuration's own pattern would also match any folder above it named src.
quote() { printf '%s' "$1" | sed 's/[][\.^$*+?(){}|]/\\&/g'; }
headers="^($(quote "$root")/(src|apps|tools)|$(quote "$build")/include)/"
if [[ ${#units[@]} -gt 0 ]]; then
  printf '%s\0' "${units[@]}" |
    xargs -0 -n 1 -P "$jobs" "$tidy" -p "$lintdb" --quiet --warnings-as-errors='*' --header-filter="$headers" \
      2> >(grep -v 'warnings\? generated\.$' >&2) || status=1
fi

if [[ $status -ne 0 ]]; then
  echo "lint: findings above" >&2
else
  echo "lint: clean"
fi
exit $status
