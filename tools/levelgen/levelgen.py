#!/usr/bin/env python3
"""Writes the three story scenes and the in-level screen prefabs.

Each level is described by one line in stories.py (enemies, room grid, seed);
the maps are grown from the seed (maps.py), so a level keeps its layout until
its line changes.
The written JSON is committed; designers may edit it by hand or change a line
here and run the script again:

    python3 tools/levelgen/levelgen.py            # writes into content/ and tests/scenarios/
    python3 tools/levelgen/levelgen.py --check    # fails when those are stale
    python3 tools/levelgen/levelgen.py --report   # prints each level's figures

Every level is also checked against its catalog entry in GameData.json
(fairness.py): a fair player has to be able to walk it and fight it within its
time limit, with its ammunition. The HUD and screen prefabs come from screens.py. The scenarios that play every level are written from the same lines.
"""

import argparse
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from fairness import Figures, check_budgets, report  # noqa: E402
from maps import Map, centre, make_level, yaw_toward  # noqa: E402
from screens import controller, hud_prefab, popup_prefab, screens_prefab  # noqa: E402
from stories import STORIES, THEMES  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
LEVEL_SPACING = 64  # levels stand side by side along x


# ------------------------------------------------------------ scene parts ----

def placement(x, z, yaw=0.0):
    return {"position": [round(x, 2), 0, round(z, 2)], "rotation": [0, yaw, 0], "scale": [1, 1, 1]}


def level_object(number, line, theme):
    if number == 0:
        # Never chosen: level numbers start at 1.
        m, start, facing, enemies = Map(6, 6, theme["outer"]), (3, 3), 0.0, []
        m.carve(1, 1, 5, 5)
    else:
        m, start, facing, enemies = make_level(number, line, theme)
    soldiers = []
    for i, e in enumerate(enemies):
        yaw = yaw_toward(centre(e), centre(start))
        soldiers.append({"name": "Soldier %d" % (i + 1), "include": "Soldier",
                         "transform": placement(e[0] + 0.5, e[1] + 0.5, yaw)})
    return {
        "name": "Level %d" % number,
        "active": number == 1,
        "transform": {"position": [number * LEVEL_SPACING, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
        "components": [{
            "type": "GridMap", "rows": m.rows(), "floorColor": theme["floor"], "ceilingColor": theme["ceiling"],
            "fogColor": theme["fog"], "fogDistance": theme["fogDistance"],
            "skyTopColor": theme["sky"][0], "skyHorizonColor": theme["sky"][1],
            "sunYaw": theme["sun"][0], "sunElevation": theme["sun"][1], "sunColor": theme["sun"][2],
        }],
        "children": [
            {"name": "PlayerPosition", "transform": placement(start[0] + 0.5, start[1] + 0.5, facing)},
            {"name": "LevelEnemy", "children": soldiers},
        ],
    }


def story_scene(name, levels):
    theme = THEMES[name]
    all_levels = [level_object(0, None, theme)] + [level_object(n + 1, line, theme) for n, line in enumerate(levels)]
    return {"objects": [
        controller(),
        {"name": "AllLevels", "children": all_levels},
        {"name": "Player", "include": "Player"},
        {"name": "View", "components": [{"type": "LevelView", "fieldOfView": 75}]},
        {"name": "HUD", "include": "LevelHud"},
        {"name": "HitAnalyser", "include": "LevelHitPopup"},
        {"name": "Screens", "include": "LevelScreens"},
    ]}


def outputs():
    files = {
        "prefabs/LevelHud.json": hud_prefab(),
        "prefabs/LevelScreens.json": screens_prefab(),
        "prefabs/LevelHitPopup.json": popup_prefab(),
    }
    for name, scene, levels in STORIES:
        files["scenes/%s.json" % scene] = story_scene(name, levels)
    return {path: json.dumps(data, indent=1) + "\n" for path, data in files.items()}


# ------------------------------------------------------------ scenarios ----

COMPLETE = "Screens/CompleteScreen"
NEXT = COMPLETE + "/Panel/NextButton"


def objective(title, left):
    # The controller's own wording, misspelling included.
    return "%s : Kill %d More Enemey To Complete Level." % (title, left)


def level_started(n, count, title):
    return ['expect-active "AllLevels/Level %d"' % n,
            'expect-inactive %s' % COMPLETE,
            'expect-text HUD/KillPanel/Text "%d / %d"' % (count, count),
            'expect-text HUD/ObjectiveBanner/Text "%s"' % objective(title, count)]


def level_won(s, n, completed):
    return ["seconds 2.5",
            "expect-active %s" % COMPLETE,
            "expect-inactive HUD",
            "expect-pref int %dStoryLevelCompleted %d" % (s, completed),
            "expect-pref int %dStoryLevelStars%d 3" % (s, n - 1)]


def story_scenario(s, name, scene, levels, records):
    count = len(levels)
    enemies = [line[0] for line in levels]
    lines = ["# %s: every level started, cleared and left through Next, then level 1 won with the gun alone." % name,
             "# Written by tools/levelgen/levelgen.py from its level lines; change those, not this.",
             "click AdsManager/GDPR/Panel/PersonalButton",
             "# the levels are looked at here; the ads have scripts of their own",
             "ad ready off",
             "until-scene Menu 30",
             "set-pref int LastStoryIndex %d" % s,
             "set-pref int %dLastLevelIndex 0" % s,
             "set-pref int LevelToPlay 1",
             "goto-scene %s" % scene,
             "frames 30"]
    for n in range(1, count + 1):
        last = n == count
        lines += ["", "# level %d: %d enemies" % (n, enemies[n - 1])]
        lines += level_started(n, enemies[n - 1], records[n - 1]["levelTitle"])
        lines += ["kill all", 'expect-text HUD/KillPanel/Text "0 / %d"' % enemies[n - 1]]
        # The last level opens nothing further, so the completion mark stays on the one before it.
        lines += level_won(s, n, n - 1 if last else n)
        lines += ["click %s" % NEXT, "expect-active Screens/LoadingScreen", "frames 90"]
        if last:
            lines += ["# Next on the last level plays it again; the scene never leaves its story.",
                      "expect-pref int LevelToPlay %d" % n,
                      "expect-pref int %dLastLevelIndex %d" % (s, n - 1)]
            lines += level_started(n, enemies[n - 1], records[n - 1]["levelTitle"])
        else:
            lines += ["expect-pref int LevelToPlay %d" % (n + 1),
                      "expect-pref int %dLastLevelIndex %d" % (s, n)]
    lines += ["", "# Level 1 again, every soldier in sight of the start: head shots until each one drops.",
              "set-pref int %dLastLevelIndex 0" % s,
              "set-pref int LevelToPlay 1",
              "goto-scene %s" % scene,
              "frames 30"]
    lines += level_started(1, enemies[0], records[0]["levelTitle"])
    for e in range(1, enemies[0] + 1):
        lines.append("# soldier %d, aimed afresh before each shot since soldiers move" % e)
        for _ in range(3):
            lines += ['aim "AllLevels/Level 1/LevelEnemy/Soldier %d" part NeckHead' % e, "fire", "frames 10"]
        lines.append('expect-text HUD/KillPanel/Text "%d / %d"' % (enemies[0] - e, enemies[0]))
    lines.append("expect-pref int LevelHeadShot %d" % enemies[0])
    # A replay never lowers the completion mark.
    lines += level_won(s, 1, count - 1)
    return "\n".join(lines) + "\n"


def scenarios(figures):
    files = {}
    for s, (name, scene, levels) in enumerate(STORIES):
        files["scenarios/levels_%s.rls" % name.lower()] = story_scenario(s, name, scene, levels,
                                                                         figures.catalog[scene])
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", default=str(ROOT / "content"), help="content folder to write into")
    parser.add_argument("--tests", default=str(ROOT / "tests"), help="tests folder to write the scenarios into")
    parser.add_argument("--check", action="store_true", help="only compare with the files on disk")
    parser.add_argument("--report", action="store_true", help="print each level's figures and stop")
    args = parser.parse_args()
    content = Path(args.content)
    tests = Path(args.tests)
    try:
        figures = Figures(content)
    except (OSError, ValueError, KeyError, IndexError, AssertionError) as e:
        print("cannot read the catalog or the prefabs: %s" % e, file=sys.stderr)
        return 1
    if args.report:
        report(figures)
        return 0
    faults = check_budgets(figures)
    if faults:
        print("\n".join(faults), file=sys.stderr)
        return 1
    written = {content / path: data for path, data in outputs().items()}
    written.update({tests / path: data for path, data in scenarios(figures).items()})
    stale = []
    for target, data in written.items():
        path = str(target.relative_to(ROOT)) if target.is_relative_to(ROOT) else str(target)
        if args.check:
            if not target.exists() or target.read_text() != data:
                stale.append(path)
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(data)
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
