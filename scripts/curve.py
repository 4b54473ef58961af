#!/usr/bin/env python3
"""Plays every level with the new-player bot and prints the difficulty curve.

Each level is played by the headless game, several seeds a level, twice: with
the starting rifle alone, and with the loadout a player can afford by then.
Levels run in parallel, one game process a level and loadout.

    scripts/curve.py                         # every level, 10 seeds, 4 processes
    scripts/curve.py --only Harbor:1-3 --loadout start
    scripts/curve.py --json curve.json       # also keep the figures

The affordable loadout: the story's earlier levels pay their cash rewards (the
bonuses for health, time and head shots are not counted), on top of the 50 a
new player starts with. With that sum the player buys the dearest rifle it can
pay for (carbine, battle rifle, machine gun; shotguns and snipers are a taste,
not a step up), then the dearest sidearm with what is left. Medals are kept.
The level's own grenades come with it.

The table has a line a level: for each loadout, the games won of those played, the median hit
points left and the median time of the games won, the share of shots that drew blood ("hit %"),
and the median number of hits the player took a game. Below it the curve's rules are
checked; --check exits 1 when one fails.
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
START_CASH = 50
START_WEAPON = 7  # the AR-7, every new player's primary
RIFLES = ("rifle",)
LINE = re.compile(r"bot newplayer (\d+): (won|lost|out of time), (-?\d+) hit points left, ([\d.]+) s, "
                  r"(\d+) shots, (\d+) hits, (\d+) hits taken")


def load_catalog(content):
    data = json.loads((content / "prefabs" / "GameData.json").read_text())

    def find(o, key):
        if isinstance(o, dict):
            if key in o:
                return o[key]
            for v in o.values():
                r = find(v, key)
                if r is not None:
                    return r
        elif isinstance(o, list):
            for v in o:
                r = find(v, key)
                if r is not None:
                    return r
        return None
    stories = find(data, "allStoryInformation")
    shop = find(json.loads((content / "prefabs" / "GameInventory.json").read_text()), "allInventoryInformation")
    kit = find(json.loads((content / "prefabs" / "Player.json").read_text()), "weapons")
    return stories, shop, kit


def affordable(cash, shop, kit):
    """(primary position, secondary position or -1, names) bought with `cash`."""
    def best(slot, families, budget):
        choice = None
        for item in shop:
            if item["gunType"] != slot or item["buyingType"] != "Cash" or item["inventoryPrice"] > budget:
                continue
            if families and kit[item["VexoWeaponOrderIndex"]]["family"] not in families:
                continue
            if choice is None or item["inventoryPrice"] > choice["inventoryPrice"]:
                choice = item
        return choice
    primary = best("Primary", RIFLES, cash)
    left = cash - (primary["inventoryPrice"] if primary else 0)
    secondary = best("Secondary", (), left)
    p = primary["VexoWeaponOrderIndex"] if primary else START_WEAPON
    s = secondary["VexoWeaponOrderIndex"] if secondary else -1
    names = (primary["inventoryTitle"] if primary else "AR-7 Rifle") + (
        " + " + secondary["inventoryTitle"] if secondary else "")
    return p, s, names


def runs(stories, shop, kit, only, loadouts):
    """Every (story index, story, level number, loadout name, primary, secondary, weapons) to play."""
    out = []
    for s, story in enumerate(stories):
        levels = story["allLevelInformation"]
        if not levels or not story.get("storySceneName"):
            continue
        cash = START_CASH
        for n, level in enumerate(levels, start=1):
            wanted = only is None or any(
                story["storyName"].lower().startswith(name.lower()) and lo <= n <= hi for name, lo, hi in only)
            if wanted:
                if "start" in loadouts:
                    out.append((s, story, n, "start", START_WEAPON, -1, "AR-7 Rifle"))
                if "afford" in loadouts:
                    p, sec, names = affordable(cash, shop, kit)
                    out.append((s, story, n, "afford", p, sec, names))
            cash += level["levelCashReward"]
    return out


def script(s, scene, n, primary, secondary, seeds, seconds):
    lines = ["click AdsManager/GDPR/Panel/PersonalButton", "ad ready off", "until-scene Menu 30",
             "set-pref int LastStoryIndex %d" % s, "set-pref int %dLastLevelIndex %d" % (s, n - 1),
             "set-pref int LevelToPlay %d" % n, "set-pref int VexoPrimaryWeapon %d" % primary,
             "set-pref int VexoSecondaryWeapon %d" % secondary, "goto-scene %s" % scene, "frames 30"]
    lines += ["bot newplayer %d %d" % (seed, seconds) for seed in range(1, seeds + 1)]
    return "\n".join(lines) + "\n"


def play(binary, run, seeds, seconds):
    s, story, n, loadout, primary, secondary, names = run
    with tempfile.TemporaryDirectory(prefix="curve") as folder:
        path = Path(folder) / "play.rls"
        path.write_text(script(s, story["storySceneName"], n, primary, secondary, seeds, seconds))
        result = subprocess.run([str(binary), "--headless", "--prefs", str(Path(folder) / "prefs.db"),
                                 "--script", str(path)], capture_output=True, text=True, check=False)
    games = [m.groups() for m in LINE.finditer(result.stdout + result.stderr)]
    if len(games) != seeds:
        tail = (result.stdout + result.stderr).strip().splitlines()[-3:]
        raise RuntimeError("%s %d (%s): %d of %d games reported; %s" %
                           (story["storyName"], n, loadout, len(games), seeds, " | ".join(tail)))
    return [dict(seed=int(g[0]), outcome=g[1], hp=float(g[2]), seconds=float(g[3]), shots=int(g[4]),
                 hits=int(g[5]), taken=int(g[6])) for g in games]


def summary(games):
    won = [g for g in games if g["outcome"] == "won"]
    shots = sum(g["shots"] for g in games)
    return dict(won=len(won), played=len(games),
                hp=statistics.median(g["hp"] for g in won) if won else 0.0,
                time=statistics.median(g["seconds"] for g in won) if won else 0.0,
                accuracy=100.0 * sum(g["hits"] for g in games) / shots if shots else 0.0,
                taken=statistics.median(g["taken"] for g in games) if games else 0.0,
                hp50=sum(1 for g in won if g["hp"] >= 50))


def print_table(rows, loadouts):
    """One line a level, the loadouts side by side."""
    names = {"start": "AR-7", "afford": "bought"}
    head = "| level |"
    rule = "|---|"
    for loadout in loadouts:
        head += (" weapons bought |" if loadout == "afford" else "") + " %s won | HP | time | hit %% | hits taken |" % names[loadout]
        rule += ("---|" if loadout == "afford" else "") + "---|---|---|---|---|"
    print(head)
    print(rule)
    by = {}
    for r in rows:
        by.setdefault((r["story"], r["level"]), {})[r["loadout"]] = r
    for (story, level), cells in by.items():
        first = next(iter(cells.values()))
        line = "| %s %d %s |" % (story, level, first["title"])
        for loadout in loadouts:
            r = cells.get(loadout)
            if r is None:
                line += (" |" if loadout == "afford" else "") + " | | | | |"
                continue
            f = r["figures"]
            if loadout == "afford":
                line += " %s |" % r["weapons"]
            line += " %d/%d | %.0f | %.0f s | %.0f %% | %.0f |" % (f["won"], f["played"], f["hp"], f["time"],
                                                                  f["accuracy"], f["taken"])
        print(line)


def faults(rows):
    """The curve's rules, broken."""
    out = []
    by = {}
    for r in rows:
        by.setdefault((r["story"], r["loadout"]), []).append(r)
    for (story, loadout), levels in by.items():
        levels.sort(key=lambda r: r["level"])
        for i, r in enumerate(levels):
            f = r["figures"]
            if loadout == "start" and r["level"] == 1 and f["hp50"] < f["played"]:
                out.append("%s 1 with the starting rifle: %d of %d won with 50 HP or more" %
                           (story, f["hp50"], f["played"]))
            if loadout != "afford":
                continue
            last = r["level"] == r["levels"]
            need = 3 if last else 5
            if f["won"] * 10 < need * f["played"]:
                out.append("%s %d: won %d of %d, needs %d of 10" % (story, r["level"], f["won"], f["played"], need))
            if i > 0 and levels[i - 1]["level"] == r["level"] - 1:
                step = f["won"] - levels[i - 1]["figures"]["won"]
                if abs(step) > 3:
                    out.append("%s %d: %+d wins on the level before" % (story, r["level"], step))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=str(ROOT / "build" / "ridgeline"))
    parser.add_argument("--content", default=str(ROOT / "content"))
    parser.add_argument("--seeds", type=int, default=10)
    parser.add_argument("--seconds", type=int, default=300, help="time a game may take")
    parser.add_argument("--jobs", type=int, default=4, help="game processes at once")
    parser.add_argument("--loadout", choices=("start", "afford", "both"), default="both")
    parser.add_argument("--only", help="levels to play, as Story:FIRST-LAST[,Story:N...]")
    parser.add_argument("--json", help="also write every game's figures here")
    parser.add_argument("--check", action="store_true", help="exit 1 when a rule of the curve fails")
    args = parser.parse_args()
    binary = Path(args.binary)
    if not binary.exists():
        print("no game binary at %s: build it first (or pass --binary)" % binary, file=sys.stderr)
        return 2
    only = None
    if args.only:
        only = []
        for part in args.only.split(","):
            name, _, span = part.partition(":")
            lo, _, hi = span.partition("-")
            try:
                only.append((name, int(lo) if lo else 1, int(hi) if hi else (int(lo) if lo else 99)))
            except ValueError:
                print("--only: expected Story:FIRST-LAST, found %r" % part, file=sys.stderr)
                return 2
    if not 1 <= args.seeds <= 1000 or not 1 <= args.jobs <= 64 or not 1 <= args.seconds <= 3600:
        print("--seeds 1..1000, --jobs 1..64 and --seconds 1..3600", file=sys.stderr)
        return 2
    try:
        stories, shop, kit = load_catalog(Path(args.content))
    except (OSError, ValueError, KeyError, TypeError) as e:
        print("cannot read the catalog: %s" % e, file=sys.stderr)
        return 2
    loadouts = ("start", "afford") if args.loadout == "both" else (args.loadout,)
    todo = runs(stories, shop, kit, only, loadouts)
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        played = list(pool.map(lambda r: play(binary, r, args.seeds, args.seconds), todo))
    rows = []
    for run, games in zip(todo, played):
        s, story, n, loadout, primary, secondary, names = run
        rows.append(dict(story=story["storyName"], level=n, levels=len(story["allLevelInformation"]),
                         title=story["allLevelInformation"][n - 1]["levelTitle"], loadout=loadout, weapons=names,
                         figures=summary(games), games=games))
    print_table(rows, loadouts)
    broken = faults(rows)
    print()
    print("curve: %s" % ("every rule holds" if not broken else "%d rules broken" % len(broken)))
    for b in broken:
        print("  " + b)
    if args.json:
        Path(args.json).write_text(json.dumps(rows, indent=1) + "\n")
    return 1 if args.check and broken else 0


if __name__ == "__main__":
    sys.exit(main())
