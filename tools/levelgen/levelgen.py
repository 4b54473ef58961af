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
time limit, with its ammunition; and against layout.py: two ways into every
fight, cover along them, not wide open. The HUD and screen prefabs come from
screens.py. The scenarios that play every level are written from the same lines.
"""

import argparse
import json
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import difficulty  # noqa: E402
from crates import CRATE_AMMO, ammo_crates  # noqa: E402
from fairness import Figures, check_budgets, report  # noqa: E402
from maps import Map, centre, level_map, yaw_toward  # noqa: E402
from screens import controller, controls_prefab, hud_prefab, popup_prefab, screens_prefab  # noqa: E402
from stories import DAYTIMES, DRESS, ENEMIES, FOG, LEGENDS, STORIES, THEMES  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
LEVEL_SPACING = 64  # levels stand side by side along x
# Walls whose own picture serves as the roof above them (a cave's rock, a hut's planks).
ROUGH_CEILINGS = ("textures/wall_rock", "textures/wall_wood")



def placement(x, z, yaw=0.0):
    return {"position": [round(x, 2), 0, round(z, 2)], "rotation": [0, yaw, 0], "scale": [1, 1, 1]}


def scenery_item(model, x, z, yaw=0.0, scale=1.0, material=""):
    item = {"model": model, "x": round(x, 2), "z": round(z, 2)}
    if yaw:
        item["yaw"] = round(yaw, 1)
    if scale != 1.0:
        item["scale"] = scale
    if material:
        item["material"] = material
    return item


def surroundings(story, landmark, m):
    """What stands beyond the level's edge: the backdrop, and a landmark that the briefing names."""
    w, h = m.w, m.h
    cx, cz = w / 2, h / 2
    items = []
    if story == "Harbor":
        # Water all round, the quay's land side and its sheds beyond the far edge.
        items += [scenery_item("models/water", cx, cz), scenery_item("models/quay", cx, -20.5)]
        for i, x in enumerate(range(-8, w + 12, 10)):
            items.append(scenery_item("models/warehouse" if i % 2 else "models/warehouse_brick", x, -9.0))
        items.append(scenery_item("models/crane", w * 0.3, -4.0, 180.0, material="metal"))
        items.append(scenery_item("models/ship_hull", w + 9.0, cz, 90.0, material="metal"))
        items.append(scenery_item("models/ship_hull", -14.0, cz + 10, 270.0, material="metal"))
        if landmark in ("cranes", "crane"):
            items.append(scenery_item("models/crane", w * 0.75, -4.0, 180.0, material="metal"))
        if landmark in ("hull", "tanker", "ferry"):
            items.append(scenery_item("models/ship_hull", cx, h + 8.0, 0.0, 1.3, "metal"))
    else:
        items.append(scenery_item(THEMES[story]["backdrop"], cx, cz))
    if story == "Desert":
        for i in range(6):
            a = i * 1.1
            items.append(scenery_item("models/palm" if i % 2 else "models/palm_leaning",
                                      cx + math.sin(a) * (w / 2 + 6), cz + math.cos(a) * (h / 2 + 6), i * 40.0))
        if landmark == "radar":
            items.append(scenery_item("models/radar_dish", cx + 6, -6.0, 180.0, 2.0, "metal"))
        if landmark == "outpost":
            items.append(scenery_item("models/adobe_house", -4.0, 4.0))
            items.append(scenery_item("models/radio_mast", w + 3.0, 3.0, 0.0, 0.8, "metal"))
    if story == "Summit":
        for i in range(10):
            a = i * 0.63
            items.append(scenery_item("models/pine_tall" if i % 2 else "models/pine",
                                      cx + math.sin(a) * (w / 2 + 4 + i % 3 * 3), cz + math.cos(a) * (h / 2 + 4),
                                      material="wood"))
        named = {"cable": "models/cable_station", "observatory": "models/observatory", "mast": "models/radio_mast",
                 "hotel": "models/hotel", "station": "models/bunker", "monastery": "models/hotel"}
        if landmark in named:
            items.append(scenery_item(named[landmark], cx, -7.0, 180.0, 1.5))
        if landmark == "dam":
            for x in range(-10, w + 10, 6):
                items.append(scenery_item("models/bunker", x, -5.0, 0.0, 2.0))
    return items


def level_object(story, number, line):
    theme = THEMES[story]
    landmark, daytime, fog = (line[1], line[2], line[3]) if line else ("", "noon", "built")
    if number == 0:
        # Never chosen: level numbers start at 1.
        m, start, facing, enemies = Map(6, 6, theme["outer"]), (3, 3), 0.0, []
        m.carve(1, 1, 5, 5)
    else:
        m, start, facing, enemies = level_map(story, number, line)
    sky_top, sky_horizon, haze, sun_yaw, sun_elevation, sun_colour = DAYTIMES[daytime]
    roof = {}
    if m.roofed:
        # Under one roof as high as the lowest wall, so no wall pokes through it inside.
        heights = {e["symbol"]: e["height"] for e in LEGENDS[story] if e.get("texture")}
        used = {c for row in m.rows() for c in row if c != "."}
        textures = {e["symbol"]: e.get("texture", "") for e in LEGENDS[story]}
        roof = {"roofs": ["".join(" " if c in heights else "x" for c in row) for row in m.rows()],
                "ceilingHeight": min(heights[c] for c in used if c in heights),
                "ceilingTexture": next((textures[c] for c in used if textures.get(c) in ROUGH_CEILINGS),
                                       "textures/ceiling")}
    soldiers = []
    for i, e in enumerate(enemies):
        yaw = yaw_toward(centre(e), centre(start))
        dress = DRESS[story]
        headgear, vest = dress["variants"][i % len(dress["variants"])]
        soldiers.append({"name": "Soldier %d" % (i + 1), "include": "Soldier",
                         "transform": placement(e[0] + 0.5, e[1] + 0.5, yaw),
                         "components": [{"type": "SoldierDress", "uniform": dress["uniform"], "gear": dress["gear"],
                                         "headgear": headgear, "vest": vest}]})
    squad = {"name": "LevelEnemy", "children": soldiers}
    if number > 0:
        squad["components"] = [difficulty.component(story, number, len(ENEMIES[story]))]
    crates = [{"name": "AmmoCrate %d" % (i + 1), "transform": placement(c[0] + 0.5, c[1] + 0.5),
               "components": [{"type": "AmmoPickup", "amount": CRATE_AMMO, "size": 0.45, "radius": 0.5}]}
              for i, c in enumerate(ammo_crates(m, start, enemies))]
    return {
        "name": "Level %d" % number,
        "active": number == 1,
        "transform": {"position": [number * LEVEL_SPACING, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
        "components": [{
            "type": "GridMap", "rows": m.rows(), "legend": LEGENDS[story],
            "floorColor": theme["floor"], "ceilingColor": theme["ceiling"],
            "fogColor": haze, "fogDistance": FOG[fog],
            "skyTopColor": sky_top, "skyHorizonColor": sky_horizon,
            "sunYaw": sun_yaw, "sunElevation": sun_elevation, "sunColor": sun_colour,
            "floorMargin": theme["floorMargin"], "weather": "" if m.roofed else theme["weather"],
            "scenery": [scenery_item(model, x, z, yaw, scale) for model, x, z, yaw, scale in m.scenery]
            + surroundings(story, landmark, m),
            **roof,
        }],
        "children": [
            {"name": "PlayerPosition", "transform": placement(start[0] + 0.5, start[1] + 0.5, facing)},
            squad,
        ] + ([{"name": "AmmoCrates", "children": crates}] if crates else []),
    }


def story_scene(name, levels):
    all_levels = [level_object(name, 0, None)] + [level_object(name, n + 1, line) for n, line in enumerate(levels)]
    return {"objects": [
        controller(),
        {"name": "AllLevels", "children": all_levels},
        {"name": "Player", "include": "Player"},
        {"name": "View", "components": [{"type": "LevelView", "fieldOfView": 75}]},
        {"name": "HUD", "include": "LevelHud"},
        {"name": "HitAnalyser", "include": "LevelHitPopup"},
        {"name": "Screens", "include": "LevelScreens"},
        {"name": "Controls", "include": "ControlsScreen"},
    ]}


def outputs():
    files = {
        "prefabs/LevelHud.json": hud_prefab(),
        "prefabs/LevelScreens.json": screens_prefab(),
        "prefabs/LevelHitPopup.json": popup_prefab(),
        "prefabs/ControlsScreen.json": controls_prefab(),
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


def vantage(m, post):
    """A floor cell a few strides from a soldier's post with the post in plain sight: where the
    scenario stands to shoot it."""
    best = None
    for dz in range(-4, 5):
        for dx in range(-4, 5):
            c = (post[0] + dx, post[1] + dz)
            d = math.dist(c, post)
            if not 2.5 <= d <= 4.5 or not all(m.floor(c[0] + i, c[1] + j) for i in (-1, 0, 1) for j in (-1, 0, 1)):
                continue
            if m.sight(centre(c), centre(post)) and (best is None or d < best[0]):
                best = (d, c)
    assert best, "no place to shoot the soldier at %s from" % (post,)
    return centre(best[1])


def story_scenario(s, name, scene, levels, records):
    count = len(levels)
    enemies = ENEMIES[name][:count]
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
    m, _, _, posts = level_map(name, 1, levels[0])
    lines += ["", "# Level 1 again: up to each soldier in turn, head shots until it drops.",
              "set-pref int %dLastLevelIndex 0" % s,
              "set-pref int LevelToPlay 1",
              "goto-scene %s" % scene,
              "frames 30"]
    lines += level_started(1, enemies[0], records[0]["levelTitle"])
    for e in range(1, enemies[0] + 1):
        lines.append("# soldier %d, aimed afresh before each shot since soldiers move" % e)
        x, z = vantage(m, posts[e - 1])
        lines.append("player-at %.1f %.1f" % (x, z))
        # A soldier who heard the shots may be behind cover a moment: it leans out again soon.
        for _ in range(6):
            lines += ['aim "AllLevels/Level 1/LevelEnemy/Soldier %d" part NeckHead' % e, "fire", "frames 15"]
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
