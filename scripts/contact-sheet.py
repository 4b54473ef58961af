#!/usr/bin/env python3
"""Draws a contact sheet of every level: the view from each level's start on High above a plan
of the level, one tile a level, a row a story.

    scripts/contact-sheet.py OUT.png              # the levels as they are in content/
    scripts/contact-sheet.py OUT.png main         # the levels of another revision
    scripts/contact-sheet.py OUT.png --binary build/ridgeline

With a revision, its level scenes are drawn by this tree's game, so two sheets compare the
layouts alone. The shots come from the game's headless screenshots; the sheet is put together
here, with nothing but Python's own zlib. In the plans the floor is pale, cover shades darker
the taller it is, the start is green and every soldier's post red.
"""

import argparse
import json
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
SCENES = ("StoryHarbor", "StoryDesert", "StorySummit")
SHRINK = 4  # 1280x720 shots, 320x180 tiles
GAP = 4
BACKGROUND = (24, 24, 28)
FLOOR, START, SOLDIER = (206, 206, 198), (40, 200, 70), (220, 40, 40)


def read_png(path):
    """(width, height, rows of RGB bytes) of an 8-bit RGB or RGBA PNG."""
    data = Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG" % path)
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError("%s: only 8-bit RGB or RGBA, not interlaced" % path)
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(line) if channels == 3 else bytes(v for j, v in enumerate(line) if j % 4 != 3))
        prev = line
    return width, height, rows


def shrink(width, height, rows, factor):
    """Box-filtered down by `factor`."""
    out = []
    for y in range(height // factor):
        line = bytearray()
        for x in range(width // factor):
            for ch in range(3):
                total = sum(rows[y * factor + dy][(x * factor + dx) * 3 + ch]
                            for dy in range(factor) for dx in range(factor))
                line.append(total // (factor * factor))
        out.append(line)
    return width // factor, height // factor, out


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                           + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def read_levels(content):
    """Per scene, its levels in order (level 0, never played, left out)."""
    found = {}
    for scene in SCENES:
        objects = json.loads((content / "scenes" / ("%s.json" % scene)).read_text())["objects"]
        levels = next(o for o in objects if o.get("name") == "AllLevels")["children"]
        found[scene] = [lv for lv in levels if lv["name"] != "Level 0"]
    return found


def plan(level, width, height):
    """A plan of the level's grid, fitted into width x height."""
    grid = next(c for c in level["components"] if c["type"] == "GridMap")
    cells = grid["rows"]
    tall = {e["symbol"]: e.get("height", 1.0) for e in grid["legend"]}
    size = max(1, min(width // max(len(r) for r in cells), height // len(cells)))
    image = [bytearray(bytes(BACKGROUND) * width) for _ in range(height)]
    x0, y0 = (width - size * max(len(r) for r in cells)) // 2, (height - size * len(cells)) // 2

    def paint(cx, cz, colour, inset=0):
        for y in range(y0 + cz * size + inset, y0 + (cz + 1) * size - inset):
            for x in range(x0 + cx * size + inset, x0 + (cx + 1) * size - inset):
                if 0 <= x < width and 0 <= y < height:
                    image[y][x * 3:x * 3 + 3] = bytes(colour)
    for z, row in enumerate(cells):
        for x, symbol in enumerate(row):
            if symbol == ".":
                paint(x, z, FLOOR)
            else:
                shade = int(150 - min(3.0, tall.get(symbol, 1.0)) * 40)
                paint(x, z, (shade, shade, shade + 10))
    for child in level.get("children", []):
        if child["name"] == "PlayerPosition":
            p = child["transform"]["position"]
            paint(int(p[0]), int(p[2]), START)
        if child["name"] == "LevelEnemy":
            for soldier in child.get("children", []):
                p = soldier["transform"]["position"]
                paint(int(p[0]), int(p[2]), SOLDIER)
    return width, height, image


def script(counts):
    lines = ["click AdsManager/GDPR/Panel/PersonalButton", "ad ready off", "until-scene Menu 30",
             "set-pref int GraphicHighLow 1"]
    for s, scene in enumerate(SCENES):
        for n in range(1, counts[scene] + 1):
            lines += ["set-pref int LastStoryIndex %d" % s, "set-pref int %dLastLevelIndex %d" % (s, n - 1),
                      "set-pref int LevelToPlay %d" % n, "goto-scene %s" % scene, "frames 40",
                      "screenshot %s_%02d.png" % (scene, n), "goto-scene Menu", "frames 5"]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", help="the sheet to write (PNG)")
    parser.add_argument("rev", nargs="?", help="a git revision whose level scenes to draw")
    parser.add_argument("--binary", default=str(ROOT / "build" / "ridgeline"))
    args = parser.parse_args()
    binary = Path(args.binary)
    if not binary.exists():
        print("no game binary at %s: build it first (or pass --binary)" % binary, file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory(prefix="sheet") as folder:
        work = Path(folder)
        content = ROOT / "content"
        if args.rev:
            content = work / "content"
            shutil.copytree(ROOT / "content", content)
            for scene in SCENES:
                name = "%s:content/scenes/%s.json" % (args.rev, scene)
                shown = subprocess.run(["git", "-C", str(ROOT), "show", name], capture_output=True, check=False)
                if shown.returncode:
                    print("cannot read %s's %s: %s" % (args.rev, scene, shown.stderr.decode().strip()), file=sys.stderr)
                    return 2
                (content / "scenes" / ("%s.json" % scene)).write_bytes(shown.stdout)
        try:
            levels = read_levels(content)
            counts = {scene: len(found) for scene, found in levels.items()}
        except (OSError, ValueError, KeyError, StopIteration) as e:
            print("cannot read the level scenes: %s" % e, file=sys.stderr)
            return 2
        (work / "sheet.rls").write_text(script(counts))
        shots = work / "shots"
        run = subprocess.run([str(binary), "--headless", "--prefs", str(work / "prefs.db"), "--content", str(content),
                              "--script", str(work / "sheet.rls"), "--shots", str(shots)],
                             capture_output=True, text=True, check=False)
        if run.returncode:
            tail = (run.stdout + run.stderr).strip().splitlines()[-5:]
            print("the game stopped (%d): %s" % (run.returncode, " | ".join(tail)), file=sys.stderr)
            return 1
        tiles = {}
        for scene in SCENES:
            for n in range(1, counts[scene] + 1):
                try:
                    tiles[(scene, n)] = shrink(*read_png(shots / ("%s_%02d.png" % (scene, n))), SHRINK)
                except (OSError, ValueError, zlib.error) as e:
                    print("cannot read the shot of %s level %d: %s" % (scene, n, e), file=sys.stderr)
                    return 1
    tw, sh, _ = next(iter(tiles.values()))
    try:
        plans = {(scene, n): plan(level, tw, tw) for scene in SCENES for n, level in enumerate(levels[scene], 1)}
    except (KeyError, IndexError, TypeError, ValueError, StopIteration) as e:
        print("cannot draw a plan: %s" % e, file=sys.stderr)
        return 1
    th = sh + GAP + tw
    columns = max(counts.values())
    width, height = columns * (tw + GAP) + GAP, len(SCENES) * (th + GAP) + GAP
    rows = [bytearray(bytes(BACKGROUND) * width) for _ in range(height)]

    def put(image, x0, y0):
        w, h, pixels = image
        for y in range(h):
            rows[y0 + y][x0 * 3:(x0 + w) * 3] = pixels[y][:w * 3]
    for s, scene in enumerate(SCENES):
        for n in range(1, counts[scene] + 1):
            x0, y0 = GAP + (n - 1) * (tw + GAP), GAP + s * (th + GAP)
            put(tiles[(scene, n)], x0, y0)
            put(plans[(scene, n)], x0, y0 + sh + GAP)
    try:
        write_png(args.out, width, height, rows)
    except OSError as e:
        print("cannot write %s: %s" % (args.out, e), file=sys.stderr)
        return 1
    print("%s: %d levels, %d x %d" % (args.out, len(tiles), width, height))
    return 0


if __name__ == "__main__":
    sys.exit(main())
