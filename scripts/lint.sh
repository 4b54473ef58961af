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
# Only translation units the build knows, so each is checked with its real flags. Units built with the same
# flags are checked a few at a time, as one unit that includes them: most of clang-tidy's time goes into the
# standard library's and the other libraries' headers, which are then read and matched once a batch instead
# of once a file. A batch whose files do not build together (two of them define the same file-local name)
# is checked file by file instead.
pattern=$(printf '%s|' "${folders[@]}")
pattern="^$root/(${pattern%|})/"
# Headers are checked in our folders and in the build's include folders that link to them, matched from
# this checkout's root: the configuration's own pattern would also match any folder above it named src.
quote() { printf '%s' "$1" | sed 's/[][\.^$*+?(){}|]/\\&/g'; }
headers="^($(quote "$root")/(src|apps|tools)|$(quote "$build")/include)/"
# A batch lives outside the tree, so the configuration is named rather than looked up beside it (there is one,
# at the root).
python3 - "$lintdb" "$pattern" "$headers" "$tidy" "$jobs" "$root/.clang-tidy" <<'PYTHON' || status=1
import concurrent.futures, json, os, re, shlex, subprocess, sys

lintdb, pattern, headers, tidy, jobs, config = sys.argv[1], re.compile(sys.argv[2]), sys.argv[3], sys.argv[4], int(sys.argv[5]), sys.argv[6]
batch_size = 8
# A unity-built target's database names its batch files; the sources they include are the units.
unity = re.compile(r"/Unity/unity_[0-9]+_cxx\.cxx$")
included = re.compile(r'^#include "([^"]+)"')
entries = {}
for entry in json.load(open(os.path.join(lintdb, "compile_commands.json"))):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    sources = [path]
    if unity.search(path):
        with open(path) as batch:
            sources = [m.group(1) for m in map(included.match, batch) if m]
    for source in sources:
        if pattern.search(source):
            entries.setdefault(source, dict(entry, file=source, compiled=entry["file"]))


def flags(entry):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    out, skip = [], False
    for arg in args:
        if skip:
            skip = False
        elif arg in ("-o", "-c"):
            skip = arg == "-o"
        elif not arg.endswith(entry["compiled"]):
            out.append(arg)
    return out


groups = {}
for path in sorted(entries):
    entry = entries[path]
    groups.setdefault((entry["directory"], tuple(flags(entry))), []).append(path)

batch_dir = os.path.join(lintdb, "batches")
os.makedirs(batch_dir, exist_ok=True)
database, batches, flags_of = [], [], {}
for (directory, args), paths in groups.items():
    for start in range(0, len(paths), batch_size):
        members = paths[start:start + batch_size]
        main = members[0] if len(members) == 1 else os.path.join(batch_dir, f"batch{len(batches)}.cpp")
        batches.append((main, members))
        flags_of[main] = (directory, args)
        for m in members:
            flags_of[m] = (directory, args)


def write_batch(main, members):
    """The unit that includes `members`, with its flags in the database (written before any run)."""
    if len(members) > 1:
        with open(main, "w") as out:
            out.writelines(f'#include "{m}"\n' for m in members)
    directory, args = flags_of[members[0]]
    database.append({"directory": directory, "file": main, "arguments": list(args) + ["-c", main]})


def batch_file(main, members, suffix):
    """A batch of half of `main`'s files (its database entry was written with the others)."""
    return main[: -len(".cpp")] + suffix + ".cpp" if len(members) > 1 else members[0]


# Every batch and every half of one that might be needed: the database is read once per run of clang-tidy,
# so it is complete before the first.
def write_all(main, members):
    write_batch(main, members)
    if len(members) > 2:
        halves = (members[: len(members) // 2], members[len(members) // 2 :])
        for half, suffix in zip(halves, "ab"):
            write_all(batch_file(main, half, suffix), half)
    elif len(members) == 2:
        for m in members:
            write_batch(m, [m])


for main, members in batches:
    write_all(main, members)
json.dump(database, open(os.path.join(batch_dir, "compile_commands.json"), "w"))

location = re.compile(r"^(/[^:]+):\d+:\d+: (error|warning|note): ")


def run(main, members):
    """Findings of one unit, without those in the batch's own file (only its #include lines)."""
    pick = headers if len(members) == 1 else headers + "|^(" + "|".join(re.escape(m) for m in members) + ")$"
    done = subprocess.run([tidy, "-p", batch_dir, "--config-file=" + config, "--quiet", "--warnings-as-errors=*",
                           "--header-filter=" + pick, main],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    blocks, keep = [], False
    for line in done.stdout.splitlines():
        found = location.match(line)
        if found:
            keep = found.group(1) != main or len(members) == 1
            if keep and found.group(2) != "note":
                blocks.append([])
        if keep and blocks and not re.search(r"warnings? generated\.$", line):
            blocks[-1].append(line)
    if len(members) > 1 and any("[clang-diagnostic-error]" in b[0] for b in blocks):
        split.append(main)
        if len(members) == 2:
            return run(members[0], members[:1]) + run(members[1], members[1:])
        halves = (members[: len(members) // 2], members[len(members) // 2 :])
        return [block for half in halves for block in run(batch_file(main, half, "ab"[halves.index(half)]), half)]
    if done.returncode != 0 and not blocks and len(members) == 1:
        return [[f"{main}: clang-tidy failed without a finding:"] + done.stdout.splitlines()]
    return blocks


seen, failed, split = set(), False, []
with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    for blocks in pool.map(lambda batch: run(*batch), batches):
        for block in blocks:
            failed = True
            if block[0] not in seen:  # a header's finding, met again through another unit
                seen.add(block[0])
                print("\n".join(block), flush=True)
print(f"clang-tidy: {len(entries)} units in {len(batches)} batches; {len(split)} batches split, their files clashing")
sys.exit(1 if failed else 0)
PYTHON

if [[ $status -ne 0 ]]; then
  echo "lint: findings above" >&2
else
  echo "lint: clean"
fi
exit $status
