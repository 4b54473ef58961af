"""Fairness checks: every level against its catalog entry in GameData.json. A fair player
has to be able to walk it and fight it within its time limit, with its ammunition."""

import json
import math

import difficulty
import layout
from crates import CRATE_AMMO, CRATE_EVERY, ammo_crates
from maps import clear_ahead, level_map, longest_sight, sees_start, walk_from
from stories import ENEMIES, LEGENDS, STORIES

# A fair player: walks at the kit's walking speed but takes the long way round
# (cover, doors, looking about), spends a while on each fight, and lands one
# bullet in three.
DETOUR = 1.5
FIGHT_SECONDS = 12.0
HIT_RATE = 1.0 / 3.0

# Open places give the scoped rifles work: most of their levels hold a clear line
# this long (units; a unit is about two metres).
LONG_VIEWS = ("Desert", "Summit")
LONG_SIGHT = 20.0


def prefab_component(path, type_name):
    def find(o):
        for c in o.get("components", []):
            if c["type"] == type_name:
                return c
        for child in o.get("children", []):
            found = find(child)
            if found:
                return found
        return None
    found = find(json.loads(path.read_text())["object"])
    assert found, "%s has no %s" % (path.name, type_name)
    return found


def catalog(content):
    data = prefab_component(content / "prefabs/GameData.json", "GameData")
    return {s["storySceneName"]: s["allLevelInformation"] for s in data["allStoryInformation"] if s["storySceneName"]}


def tour_length(m, start, enemies):
    """Cells walked going from the start always to the nearest enemy left."""
    here, left, total = start, list(enemies), 0
    while left:
        steps, _ = walk_from(m, here)
        here = min(left, key=lambda e: steps[e])
        total += steps[here]
        left.remove(here)
    return total


class Figures:
    def __init__(self, content):
        player = content / "prefabs/Player.json"
        self.walk_speed = prefab_component(player, "FpsPlayer")["walkSpeed"]
        weapons = prefab_component(player, "WeaponList")
        self.rifle = weapons["weapons"][weapons["firstWeapon"]]
        soldier = prefab_component(content / "prefabs/Soldier.json", "Health")["hitPoints"]
        self.soldier_sight = prefab_component(content / "prefabs/Soldier.json", "Soldier")["viewRange"]
        self.hits_to_kill = math.ceil(soldier / self.rifle["damage"])
        self.catalog = catalog(content)

    def level(self, story, scene, number, line):
        m, start, facing, enemies = level_map(story, number, line)
        record = self.catalog[scene][number - 1]
        tour = tour_length(m, start, enemies)
        seconds = tour * DETOUR / self.walk_speed + FIGHT_SECONDS * len(enemies)
        bullets = math.ceil(len(enemies) * self.hits_to_kill / HIT_RATE)
        # A stride's margin beyond what the squad sees, for the player's own width and sway.
        sight = difficulty.sight(story, number, len(ENEMIES[story]), self.soldier_sight) + 1.0
        watching = sum(1 for e in enemies if sees_start(m, start, e, sight))
        crates = ammo_crates(m, start, enemies)
        reach = m.reachable(start)
        return dict(number=number, enemies=len(enemies), size="%dx%d" % (m.w, m.h), tour=tour, watching=watching,
                    seconds=math.ceil(seconds), limit=record["timeToCompleteLevel"], bullets=bullets,
                    crates=len(crates), stray_crates=sum(1 for c in crates if c not in reach),
                    ammo=record["PrimaryWeaponAmo"] + self.rifle["magazineSize"] + CRATE_AMMO * len(crates),
                    secondary=record["SecondaryWeaponAmo"], grenades=record["GrenadeAmo"],
                    title=record["levelTitle"], ahead=clear_ahead(m, start, facing),
                    sight=longest_sight(m), layout=layout.measure(m, LEGENDS[story], start, enemies))


def check_budgets(figures):
    faults = difficulty.check_curve([(name, ENEMIES[name]) for name, _, _ in STORIES])
    long_views = {name: 0 for name in LONG_VIEWS}
    for name, scene, levels in STORIES:
        records = figures.catalog.get(scene, [])
        if len(records) != len(levels):
            faults.append("%s: %d levels here, %d in GameData.json" % (scene, len(levels), len(records)))
            continue
        for n, line in enumerate(levels, 1):
            f = figures.level(name, scene, n, line)
            where = "%s level %d" % (scene, n)
            if f["seconds"] > f["limit"]:
                faults.append("%s: needs about %d s, the limit is %d s" % (where, f["seconds"], f["limit"]))
            if f["bullets"] > f["ammo"]:
                faults.append("%s: needs about %d bullets, carries %d" % (where, f["bullets"], f["ammo"]))
            if f["watching"]:
                faults.append("%s: %d soldier(s) can see the start" % (where, f["watching"]))
            if f["crates"] < f["enemies"] // CRATE_EVERY:
                faults.append("%s: %d enemies and %d ammunition crates, one is due every %d" % (
                    where, f["enemies"], f["crates"], CRATE_EVERY))
            if f["stray_crates"]:
                faults.append("%s: %d ammunition crates off the walkable floor" % (where, f["stray_crates"]))
            if f["ahead"] < 4.0:
                faults.append("%s: the start faces a wall %.1f units away" % (where, f["ahead"]))
            faults += layout.faults(where, f["layout"], in_the_open=n == 1)
            if name in LONG_VIEWS:
                long_views[name] += f["sight"] >= LONG_SIGHT
        if name in LONG_VIEWS and long_views[name] * 2 <= len(levels):
            faults.append("%s: only %d of %d levels have a sight line of %d units, a scoped rifle's range" % (
                scene, long_views[name], len(levels), LONG_SIGHT))
    return faults


def report(figures):
    print("scene        lvl enemies map   walk  needs  limit  bullets  primary+mag+crates  crates  secondary  "
          "grenades  sight  ways  cover  bare  open  accuracy  reaction   aggression  fire/s  title")
    for name, scene, levels in STORIES:
        for n, line in enumerate(levels, 1):
            f = figures.level(name, scene, n, line)
            q = difficulty.squad(name, n, len(levels))
            g = f["layout"]
            print("%-12s %3d %7d %-5s %4d %5ds %5ds %8d %19d %7d %10d %9d %6.1f  %4d  %4.0f%%  %4d  %4.1f  %8.2f  "
                  "%.2f-%.2f  %10.2f  %6.2f  %s" % (
                      scene, n, f["enemies"], f["size"], f["tour"], f["seconds"], f["limit"], f["bullets"], f["ammo"],
                      f["crates"], f["secondary"], f["grenades"], f["sight"], g["routes"], g["cover"] * 100,
                      g["bare"], g["sight"], q["accuracy"], q["reactionMin"], q["reactionMax"], q["aggression"],
                      q["fireRate"], f["title"]))
