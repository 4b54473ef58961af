#!/usr/bin/env python3
"""Checks that includes follow the libraries' layering.

Usage: check_includes.py LAYERS_FILE [SOURCE_ROOT]

LAYERS_FILE is written by the build: one line per library,
"name: folder... -> library...", the folders it is made of and the libraries
it links. A file may include its own library's headers, those of every library
it links (directly or through others) and the standard library. Game code (a
library whose folders are not under one of the platform roots below) includes no other
third-party header. Every other include is reported as FILE:LINE.

The renderer (src/render) draws plain data: it includes no kit header (src/kits)
and no game header, whatever its library links; the world view above the kits
(src/view) turns a level into that data.

It also prints the include graph of the game folders, so the layering can be
read at a glance. Exits 1 when anything was reported.
"""

import pathlib
import re
import sys

# The C++20 standard library and the C headers it carries.
STANDARD = set("""
algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono cinttypes climits
clocale cmath codecvt compare complex concepts condition_variable coroutine csetjmp csignal cstdarg cstddef cstdint
cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception execution filesystem format forward_list fstream
functional future initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map memory
memory_resource mutex new numbers numeric optional ostream queue random ranges ratio regex scoped_allocator semaphore
set shared_mutex source_location span sstream stack stdexcept stop_token streambuf string string_view syncstream
system_error thread tuple type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
version
""".split())

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
GAME_ROOT = "src"
# Folders under src/ that hold what the game stands on; every other folder is a game subsystem.
PLATFORM_ROOTS = {"engine", "model", "render", "view", "kits", "services", "sdl", "scenario"}
# Folders that know no genre: they include no kit and no game header, whatever their library links.
PLAIN_ROOTS = {"render": "the renderer"}
KITS_ROOT = "kits"


def read_layers(path):
    libraries = {}
    for line in pathlib.Path(path).read_text().splitlines():
        if not line.strip():
            continue
        name, rest = line.split(":", 1)
        folders, _, links = rest.partition("->")
        libraries[name.strip()] = (folders.split(), links.split())
    return libraries


def reachable(libraries, name):
    seen, todo = set(), [name]
    while todo:
        current = todo.pop()
        if current in seen or current not in libraries:
            continue
        seen.add(current)
        todo.extend(libraries[current][1])
    return seen


def owner_of(libraries, relative):
    """The library whose folder holds `relative` (the longest folder wins)."""
    best, length = None, -1
    for name, (folders, _) in libraries.items():
        for folder in folders:
            if (relative + "/").startswith(folder + "/") and len(folder) > length:
                best, length = name, len(folder)
    return best


def resolve(root, target):
    for base in (root / GAME_ROOT, root):
        candidate = base / target
        if candidate.is_file():
            return candidate.relative_to(root).as_posix()
    return None


def game_folder(relative):
    parts = relative.split("/")
    if len(parts) > 2 and parts[0] == GAME_ROOT and parts[1] not in PLATFORM_ROOTS:
        return parts[1]
    return None


def is_platform(libraries, name):
    return all(folder.split("/")[:2][-1] in PLATFORM_ROOTS and folder.startswith(GAME_ROOT + "/")
               for folder in libraries[name][0])


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    libraries = read_layers(argv[1])
    root = pathlib.Path(argv[2] if len(argv) == 3 else pathlib.Path(__file__).resolve().parent.parent)
    problems, graph = [], {}
    for name, (folders, _) in sorted(libraries.items()):
        allowed = reachable(libraries, name)
        game = not is_platform(libraries, name)
        for folder in folders:
            for path in sorted((root / folder).rglob("*")):
                if path.suffix not in (".h", ".cpp"):
                    continue
                relative = path.relative_to(root).as_posix()
                lines = path.read_text(errors="replace").splitlines()
                for number, line in enumerate(lines, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    kind, target = match.groups()
                    where = f"{relative}:{number}"
                    found = resolve(root, target) if kind == '"' else None
                    if found is None:
                        if game and target not in STANDARD:
                            problems.append(f"{where}: game code includes the third-party header {target}; "
                                            f"reach it through a platform header")
                        continue
                    plain = PLAIN_ROOTS.get(relative.split("/")[1]) if relative.startswith(GAME_ROOT + "/") else None
                    target_root = found.split("/")[1] if found.startswith(GAME_ROOT + "/") else None
                    if plain and (target_root == KITS_ROOT or game_folder(found)):
                        kind_of = "a kit header" if target_root == KITS_ROOT else "a game header"
                        problems.append(f"{where}: {plain} includes {kind_of}, {target}; it draws plain data, "
                                        f"which the world view (src/view) makes")
                        continue
                    other = owner_of(libraries, found)
                    source_folder, target_folder = game_folder(relative), game_folder(found)
                    if source_folder and target_folder and source_folder != target_folder:
                        edge = (source_folder, target_folder)
                        graph[edge] = graph.get(edge, 0) + 1
                    if other is None or other not in allowed:
                        what = "a game header" if not game and other and not is_platform(libraries, other) \
                            else "a header of a library it does not link"
                        problems.append(f"{where}: {name} includes {what}, {target} "
                                        f"({other or 'no library'}); it links only {', '.join(sorted(allowed))}")
    print("include graph of the game folders (folder -> folder: includes):")
    for (source, target), count in sorted(graph.items()):
        both = " (both ways)" if (target, source) in graph else ""
        print(f"  {source} -> {target}: {count}{both}")
    for problem in problems:
        print(problem)
    print(f"{len(problems)} include(s) against the layering" if problems else "includes follow the layering")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
