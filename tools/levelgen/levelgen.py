#!/usr/bin/env python3
"""Writes the three story scenes and the in-level screen prefabs.

Each level is described by one line below (enemies, room grid, seed); the maps
are grown from the seed, so a level keeps its layout until its line changes.
The written JSON is committed; designers may edit it by hand or change a line
here and run the script again:

    python3 tools/levelgen/levelgen.py            # writes into content/ and tests/scenarios/
    python3 tools/levelgen/levelgen.py --check    # fails when those are stale
    python3 tools/levelgen/levelgen.py --report   # prints each level's figures

Every level is also checked against its catalog entry in GameData.json: a fair
player has to be able to walk it and fight it within its time limit, with its
ammunition. The scenarios that play every level are written from the same lines.
"""

import argparse
import json
import math
import random
import sys
from collections import deque
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# Themes: outer wall, inner wall, crate, floor/ceiling/fog colours.
THEMES = {
    "Harbor": dict(outer="C", inner="M", crate="X", floor="#4B5058", ceiling="#8FA3B8", fog="#6F7D8C",
                   fogDistance=15.0, sky=("#4F6E93", "#A7B7C6"), sun=(40, 38, "#E8E4DA")),
    "Desert": dict(outer="R", inner="#", crate="X", floor="#B49A6A", ceiling="#D9C7A0", fog="#C9B48A",
                   fogDistance=16.0, sky=("#3F78C2", "#E3D3AE"), sun=(150, 62, "#FFF0CF")),
    "Summit": dict(outer="R", inner="C", crate="W", floor="#D8DEE6", ceiling="#A9B8C9", fog="#C8D2DE",
                   fogDistance=13.0, sky=("#2E5C9E", "#D2DDEA"), sun=(250, 24, "#FFE2C4")),
}

# story name, scene name, levels: (enemies, grid columns, grid rows, seed).
# Grid 0 x 0 is the open yard of a story's first level, every enemy in sight of the start.
STORIES = [
    ("Harbor", "StoryHarbor", [
        (3, 0, 0, 101), (4, 2, 1, 102), (4, 2, 2, 103), (5, 2, 2, 104), (6, 3, 2, 105),
        (6, 3, 2, 106), (7, 3, 2, 107), (8, 3, 3, 108), (9, 3, 3, 109), (10, 3, 3, 110),
    ]),
    ("Desert", "StoryDesert", [
        (3, 0, 0, 201), (4, 2, 1, 1202), (5, 2, 2, 203), (5, 2, 2, 204), (6, 3, 2, 205), (7, 3, 2, 206),
        (7, 3, 2, 207), (8, 3, 3, 208), (9, 3, 3, 209), (10, 3, 3, 210), (11, 4, 3, 211), (12, 4, 3, 212),
    ]),
    ("Summit", "StorySummit", [
        (3, 0, 0, 301), (4, 2, 1, 1302), (5, 2, 2, 303), (6, 2, 2, 304), (6, 3, 2, 305), (7, 3, 2, 306),
        (8, 3, 2, 307), (8, 3, 3, 308), (9, 3, 3, 309), (10, 3, 3, 310), (11, 4, 3, 311), (11, 4, 3, 312),
        (12, 4, 3, 313),
    ]),
]

CELL = 11         # grid cell size in map cells; rooms sit inside their cell
# A soldier sees 14 units and strolls 2 cells around its post (Soldier prefab):
# none may see the start from where it strolls, or the player is shot before turning round.
SOLDIER_SIGHT = 15.0
SOLDIER_STROLL = 2
LEVEL_SPACING = 64  # levels stand side by side along x


# ---------------------------------------------------------------- maps ----

class Map:
    def __init__(self, w, h, wall):
        self.w, self.h = w, h
        self.cells = [[wall] * w for _ in range(h)]

    def floor(self, x, z):
        return 0 <= x < self.w and 0 <= z < self.h and self.cells[z][x] == "."

    def carve(self, x0, z0, x1, z1):
        for z in range(max(z0, 1), min(z1, self.h - 1)):
            for x in range(max(x0, 1), min(x1, self.w - 1)):
                self.cells[z][x] = "."

    def reachable(self, start):
        seen = {start}
        todo = deque([start])
        while todo:
            x, z = todo.popleft()
            for dx, dz in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                n = (x + dx, z + dz)
                if n not in seen and self.floor(*n):
                    seen.add(n)
                    todo.append(n)
        return seen

    def floor_count(self):
        return sum(row.count(".") for row in self.cells)

    def sight(self, a, b):
        """No wall on the straight line between two world points (cell centres)."""
        steps = int(max(abs(b[0] - a[0]), abs(b[1] - a[1])) * 16) + 1
        for i in range(steps + 1):
            t = i / steps
            x = a[0] + (b[0] - a[0]) * t
            z = a[1] + (b[1] - a[1]) * t
            if not self.floor(int(math.floor(x)), int(math.floor(z))):
                return False
        return True

    def rows(self):
        return ["".join(r) for r in self.cells]


def yaw_toward(a, b):
    return round(math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])), 1)


def centre(cell):
    return (cell[0] + 0.5, cell[1] + 0.5)


def sees_start(m, start, post):
    """A soldier strolling about `post` could see the player standing at the start."""
    eye = centre(start)
    for dx in range(-SOLDIER_STROLL, SOLDIER_STROLL + 1):
        for dz in range(-SOLDIER_STROLL, SOLDIER_STROLL + 1):
            c = (post[0] + dx, post[1] + dz)
            if m.floor(*c) and math.dist(eye, centre(c)) <= SOLDIER_SIGHT and m.sight(eye, centre(c)):
                return True
    return False


def walk_from(m, start):
    """Steps from `start` to every floor cell it reaches, and the cell each step came from."""
    steps, came = {start: 0}, {start: None}
    todo = deque([start])
    while todo:
        x, z = todo.popleft()
        for dx, dz in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            n = (x + dx, z + dz)
            if n not in steps and m.floor(*n):
                steps[n] = steps[(x, z)] + 1
                came[n] = (x, z)
                todo.append(n)
    return steps, came


def clear_ahead(m, start, yaw):
    """Open floor in front of the start along `yaw`, in world units."""
    dx, dz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
    x, z = centre(start)
    d = 0.0
    while d < 30.0 and m.floor(int(math.floor(x + dx * (d + 0.02))), int(math.floor(z + dz * (d + 0.02)))):
        d += 0.02
    return d


def facing_along_walk(m, start, enemies):
    """Faces the way to the nearest enemy: the farthest cell of that walk still in sight of the start.

    Facing a room's centre put the player's nose on a wall or a crate whenever the
    doorway was off to one side."""
    steps, came = walk_from(m, start)
    cell = min(enemies, key=lambda e: steps[e])
    path = []
    while cell is not None:
        path.append(cell)
        cell = came[cell]
    eye = centre(start)

    def wide_sight(c):
        # A body's width of open floor, so the view does not graze a corner.
        to = centre(c)
        d = math.dist(eye, to)
        if d == 0:
            return False
        side = ((to[1] - eye[1]) / d * 0.3, -(to[0] - eye[0]) / d * 0.3)
        return all(m.sight((eye[0] + k * side[0], eye[1] + k * side[1]), (to[0] + k * side[0], to[1] + k * side[1]))
                   for k in (-1, 0, 1))
    seen = [c for c in path[:-1] if wide_sight(c)]
    target = max(seen, key=lambda c: math.dist(centre(c), eye))
    return yaw_toward(eye, centre(target))


def place_crates(m, rng, room, count, crate, keep_free, start):
    x0, z0, x1, z1 = room
    for _ in range(count * 6):
        if count <= 0:
            break
        x = rng.randrange(x0 + 1, x1 - 1)
        z = rng.randrange(z0 + 1, z1 - 1)
        if (x, z) in keep_free or not m.floor(x, z):
            continue
        before = len(m.reachable(start))
        m.cells[z][x] = crate
        if len(m.reachable(start)) != before - 1:
            m.cells[z][x] = "."
            continue
        count -= 1


def open_yard(count, theme, rng):
    """A story's first level: one yard, every enemy in sight of the start."""
    w, h = 18, 24
    m = Map(w, h, theme["outer"])
    m.carve(1, 1, w - 1, h - 1)
    start = (w // 2, h - 3)
    enemies = []
    for i in range(count):
        x = 5 + i * (w - 10) // max(1, count - 1) if count > 1 else w // 2
        enemies.append((x, h - 12 - (i % 2)))
    free = set(enemies) | {start}
    for e in enemies:
        for dx in (-1, 0, 1):
            for dz in range(0, 12):
                free.add((e[0] + dx, e[1] + dz))
    # Cover along the sides and behind the enemies, never across a line of fire.
    for x, z in ((2, 6), (3, 6), (w - 3, 6), (w - 4, 6), (2, 15), (w - 3, 15), (w // 2, 5), (w // 2 + 1, 5),
                 (4, 18), (w - 5, 18)):
        if (x, z) not in free:
            m.cells[z][x] = theme["crate"]
    for e in enemies:
        assert m.sight(centre(start), centre(e)), "yard enemy out of sight"
    return m, start, yaw_toward(centre(start), (w / 2, 0)), enemies


def room_grid(count, cols, rows, theme, rng):
    w, h = cols * CELL + 1, rows * CELL + 1
    m = Map(w, h, theme["outer"])
    rooms = {}
    for gz in range(rows):
        for gx in range(cols):
            rw = rng.randint(6, CELL - 1)
            rh = rng.randint(6, CELL - 1)
            x0 = gx * CELL + 1 + rng.randint(0, CELL - 1 - rw)
            z0 = gz * CELL + 1 + rng.randint(0, CELL - 1 - rh)
            rooms[(gx, gz)] = (x0, z0, x0 + rw, z0 + rh)
    # Inner partitions stay in the inner-wall texture, so rooms read apart.
    for z in range(1, h - 1):
        for x in range(1, w - 1):
            m.cells[z][x] = theme["inner"]
    for r in rooms.values():
        m.carve(*r)
    # A spanning tree over neighbouring rooms, then a few loops.
    links = set()
    seen = {(0, 0)}
    frontier = [(0, 0)]
    while frontier:
        g = frontier.pop(rng.randrange(len(frontier)))
        neighbours = [(g[0] + dx, g[1] + dz) for dx, dz in ((1, 0), (-1, 0), (0, 1), (0, -1))]
        rng.shuffle(neighbours)
        for n in neighbours:
            if n in rooms and n not in seen:
                seen.add(n)
                links.add(tuple(sorted((g, n))))
                frontier.append(n)
                frontier.append(g)
                break
    for g in rooms:
        for n in ((g[0] + 1, g[1]), (g[0], g[1] + 1)):
            if n in rooms and rng.random() < 0.3:
                links.add(tuple(sorted((g, n))))
    doors = set()
    for a, b in links:
        ra, rb = rooms[a], rooms[b]
        ca = ((ra[0] + ra[2]) // 2, (ra[1] + ra[3]) // 2)
        cb = ((rb[0] + rb[2]) // 2, (rb[1] + rb[3]) // 2)
        # L-shaped corridor, two cells wide.
        for x in range(min(ca[0], cb[0]), max(ca[0], cb[0]) + 2):
            for z in (ca[1], ca[1] + 1):
                if 0 < x < w - 1 and 0 < z < h - 1:
                    m.cells[z][x] = "."
                    doors.add((x, z))
        for z in range(min(ca[1], cb[1]), max(ca[1], cb[1]) + 2):
            for x in (cb[0], cb[0] + 1):
                if 0 < x < w - 1 and 0 < z < h - 1:
                    m.cells[z][x] = "."
                    doors.add((x, z))
    start_room = rooms[(0, 0)]
    start = ((start_room[0] + start_room[2]) // 2, (start_room[1] + start_room[3]) // 2)
    keep = set(doors) | {start}
    for dx in (-1, 0, 1):
        for dz in (-1, 0, 1):
            keep.add((start[0] + dx, start[1] + dz))

    # Enemies: none in the start room; the far rooms hold more of them.
    others = sorted((g for g in rooms if g != (0, 0)), key=lambda g: -(g[0] + g[1]))
    enemies = []
    i = 0
    tries = 0
    while len(enemies) < count and tries < 5000:
        tries += 1
        r = rooms[others[i % len(others)]]
        x = rng.randrange(r[0], r[2])
        z = rng.randrange(r[1], r[3])
        if not m.floor(x, z) or any(abs(x - e[0]) + abs(z - e[1]) < 3 for e in enemies):
            continue
        if sees_start(m, start, (x, z)):
            i += 1  # a room in view of the start may have no hidden corner at all
            continue
        enemies.append((x, z))
        i += 1
    assert len(enemies) == count, "could not place every enemy"
    for e in enemies:
        for dx in (-1, 0, 1):
            for dz in (-1, 0, 1):
                keep.add((e[0] + dx, e[1] + dz))
    for g, r in rooms.items():
        place_crates(m, rng, r, rng.randint(1, 3), theme["crate"], keep, start)
    reach = m.reachable(start)
    assert all(e in reach for e in enemies), "an enemy cannot be reached"
    return m, start, facing_along_walk(m, start, enemies), enemies


def make_level(number, line, theme):
    count, cols, rows, seed = line
    rng = random.Random(seed)
    if cols == 0:
        return open_yard(count, theme, rng)
    return room_grid(count, cols, rows, theme, rng)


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


def rect(anchor, pos, size, stretch=False):
    r = {"anchor": list(anchor), "position": list(pos), "size": list(size)}
    if stretch:
        r["stretch"] = True
    return r


def ui(name, anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), comps=None, children=None, active=True, stretch=False):
    o = {"name": name, "rect": rect(anchor, pos, size, stretch)}
    if not active:
        o["active"] = False
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def image(sprite=None, color=None, raycast=False, **extra):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    c.update(extra)
    return c


def text(value, size=24, align="MiddleCenter", color="#FFFFFFFF", bold=False, shadow=True):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color, "bold": bold,
            "shadow": shadow}


def button(name, label, icon, method, color, anchor=(0.5, 0.5), pos=(0, 0), size=(240, 72), target="GameController",
           component="GameController"):
    return ui(name, anchor, pos, size,
              [image("ui/button_wide", color, raycast=True),
               {"type": "Button", "onClick": [{"target": target, "method": component + "." + method}]}],
              [ui("Icon", (0, 0.5), (16, 0), (44, 44), [image(icon, "#1E2430FF")]),
               ui("Label", (0, 0.5), (68, 0), (size[0] - 80, size[1]), [text(label, 26, "MiddleLeft", "#1E2430FF",
                                                                                True, False)])])


# Dark glass behind the HUD's readouts, on the light rounded sprites so that
# short wide boxes keep round corners.
HUD_TINT = "#1C2538D9"


def icon_counter(name, icon, value, anchor, pos, width):
    return ui(name, anchor, pos, (width, 64), [image("ui/button", HUD_TINT)], [
        ui("Icon", (0, 0.5), (10, 0), (46, 46), [image(icon)]),
        ui("Text", (1, 0.5), (-14, 0), (width - 70, 56), [text(value, 30, "MiddleRight", bold=True)]),
    ])


def touch_button(name, label, pos, size):
    return ui(name, (1, 1), pos, (size, size), [image("ui/button", "#1C253899")], [
        ui("Label", (0, 0), (0, 0), (size, size), [text(label, 16 if size < 120 else 26, bold=True)], stretch=True)])


# Shown once a finger touches the screen: the move stick lands under the left
# thumb, the right half looks, the buttons sit above the ammunition.
def touch_controls():
    return ui("Touch", (0, 0), (0, 0), (1280, 720), None, [
        ui("StickBase", (0, 0), (110, 450), (180, 180), [image("ui/slider_handle", "#FFFFFF33")], [
            ui("Knob", (0.5, 0.5), (0, 0), (84, 84), [image("ui/slider_handle", "#FFFFFF99")])]),
        touch_button("Fire", "FIRE", (-50, -100), 140),
        touch_button("Zoom", "ZOOM", (-210, -110), 96),
        touch_button("Reload", "RELOAD", (-60, -260), 96),
        touch_button("Grenade", "GRENADE", (-190, -236), 96),
        touch_button("Switch", "SWITCH", (-330, -110), 96),
    ], active=False, stretch=True)


def hud_prefab():
    hint = "WASD move  |  Mouse aim  |  Left click fire  |  Right click scope  |  R reload  |  G grenade"
    slider = ui("ScopeSlider", (0.5, 1), (0, -96), (440, 40), [
        {"type": "Slider", "minValue": 15, "maxValue": 55, "value": 35, "fillRect": "HUD/ScopeSlider/Fill",
         "handleRect": "HUD/ScopeSlider/Handle", "targetGraphic": "HUD/ScopeSlider/Handle"},
    ], [
        ui("Background", (0, 0.5), (0, 0), (440, 20), [image("ui/bar_back", raycast=True)]),
        ui("Fill", (0, 0.5), (0, 0), (220, 20), [image("ui/bar_fill", "#7FD0FFFF")]),
        ui("Handle", (0.5, 0.5), (0, 0), (40, 40), [image("ui/slider_handle", raycast=True)]),
        ui("Label", (0.5, 0), (0, -34), (300, 30), [text("ZOOM", 20, bold=True)]),
    ], active=False)
    t = "HUD/Touch/"
    touch = {"type": "TouchControls", "root": "HUD/Touch", "stickBase": t + "StickBase",
             "stickKnob": t + "StickBase/Knob", "fire": t + "Fire", "zoom": t + "Zoom", "reload": t + "Reload",
             "grenade": t + "Grenade", "switchWeapon": t + "Switch"}
    return {"object": ui("HUD", (0, 0), (0, 0), (1280, 720), [{"type": "Canvas", "sortOrder": 1}, touch], [
        ui("ScopeOverlay", (0, 0), (0, 0), (1280, 720), [image("fps/scope")], active=False, stretch=True),
        icon_counter("KillPanel", "icons/enemy", "0 / 0", (0, 0), (20, 20), 200),
        ui("ObjectiveBanner", (0.5, 0), (0, 20), (740, 56), [image("ui/button_wide", "#1C2538CC")], [
            ui("Text", (0, 0), (16, 4), (708, 48), [text("", 20)], stretch=True)]),
        icon_counter("ClockPanel", "icons/clock", "00:00", (1, 0), (-104, 20), 176),
        ui("PauseButton", (1, 0), (-20, 20), (68, 64),
           [image("ui/button", "#F2F4F8FF", raycast=True),
            {"type": "Button", "onClick": [{"target": "GameController", "method": "GameController.PauseGame"}]}],
           [ui("Icon", (0.5, 0.5), (0, 0), (44, 44), [image("icons/pause", "#1E2430FF")])]),
        ui("HealthIcon", (0, 1), (20, -18), (52, 52), [image("icons/health")]),
        ui("PlayerHealth", (0, 1), (82, -30), (360, 28), [image("ui/bar_back")], [
            ui("Health", (0, 0), (3, 3), (354, 22),
               [image("ui/bar_fill", "#E5473CFF", imageType="Filled", fillMethod="Horizontal")], stretch=True)]),
        icon_counter("AmmoPanel", "icons/ammo", "0 / 0", (1, 1), (-20, -20), 230),
        icon_counter("GrenadePanel", "icons/grenade", "0", (1, 1), (-264, -20), 130),
        # Under the objective: at the bottom it wrapped onto the health bar and under the gun.
        # The hint is rewritten from the player's key bindings when the level starts.
        ui("ControlsHint", (0.5, 0), (0, 82), (960, 24), [text(hint, 16, color="#FFFFFFF2"),
                                                          {"type": "ControlsHint"}]),
        slider,
        touch_controls(),
    ])}


def screen(name, title, title_color, body, buttons, backdrop="ui/background_level", tint="#FFFFFFFF",
           panel_size=(640, 520)):
    return ui(name, (0, 0), (0, 0), (1280, 720), [image(backdrop, tint, raycast=True)], [
        ui("Panel", (0.5, 0.5), (0, 0), panel_size, [image("ui/panel_dark", "#FFFFFFF2")], [
            ui("Title", (0.5, 0), (0, 34), (panel_size[0] - 40, 64), [text(title, 44, color=title_color, bold=True)]),
        ] + body + buttons),
    ], active=False, stretch=True)


def result_row(name, label, icon, y, big=False):
    size = 30 if big else 24
    children = [ui("Label", (0, 0), (40, 0), (320, 40), [text(label, size, "MiddleLeft", bold=big)]),
                ui("Value", (1, 0), (-40, 0), (200, 40), [text("0", size, "MiddleRight", "#FFD966FF", bold=True)])]
    if icon:
        children.append(ui("Icon", (1, 0), (-250, 2), (36, 36), [image(icon)]))
    return ui(name, (0.5, 0), (0, y), (640, 40), None, children)


def screens_prefab():
    pause = screen("PauseScreen", "PAUSED", "#FFFFFFFF", [
        ui("Objective", (0.5, 0), (0, 110), (560, 80), [text("", 24, color="#D7DEE8FF")]),
    ], [
        button("ResumeButton", "Resume", "icons/play", "ResumeGame", "#8EE08AFF", (0.5, 0), (0, 200)),
        button("RestartButton", "Restart", "icons/restart", "RestartLevel", "#FFD36BFF", (0.5, 0), (0, 284)),
        button("ControlsButton", "Controls", "icons/settings", "Open", "#9FC8F0FF", (0.5, 0), (0, 368),
               target="Controls", component="ControlsScreen"),
        button("MenuButton", "Menu", "icons/home", "GoToMenu", "#C9D3E0FF", (0.5, 0), (0, 452)),
    ], backdrop="ui/white", tint="#0A0E16B3", panel_size=(640, 560))
    rows = [
        ui("Stars", (0.5, 0), (0, 92), (360, 100), None, [
            ui("Star%d" % i, (0.5, 0.5), ((i - 1) * 116, 0 if i == 1 else 10), (96, 96) if i == 1 else (80, 80),
               [image("icons/star", "#3A3F4AFF")]) for i in range(3)]),
        result_row("LevelReward", "Level Reward", "icons/cash", 200),
        result_row("HealthBonus", "Health Bonus", "icons/health", 240),
        result_row("TimeBonus", "Time Bonus", "icons/clock", 280),
        result_row("HeadShotBonus", "Head Shot Bonus", "icons/headshot", 320),
        result_row("TotalCash", "Total Cash", "icons/cash", 368, big=True),
        result_row("Medals", "Medals", "icons/medal", 412, big=True),
    ]
    complete = screen("CompleteScreen", "LEVEL COMPLETE", "#FFD966FF", rows, [
        button("MenuButton", "Menu", "icons/home", "GoToMenu", "#C9D3E0FF", (0, 1), (60, -44), (196, 72)),
        button("RestartButton", "Retry", "icons/restart", "RestartLevel", "#FFD36BFF", (0.5, 1), (0, -44),
               (196, 72)),
        button("NextButton", "Next", "icons/next", "NextLevel", "#8EE08AFF", (1, 1), (-60, -44), (196, 72)),
    ], panel_size=(760, 600))
    fail = screen("FailScreen", "MISSION FAILED", "#FF6B5EFF", [
        ui("Icon", (0.5, 0), (0, 100), (96, 96), [image("icons/enemy")]),
        ui("Objective", (0.5, 0), (0, 210), (560, 80), [text("", 24, color="#D7DEE8FF")]),
    ], [
        button("RestartButton", "Retry", "icons/restart", "RestartLevel", "#FFD36BFF", (0.5, 0), (0, 310)),
        button("MenuButton", "Menu", "icons/home", "GoToMenu", "#C9D3E0FF", (0.5, 0), (0, 400)),
    ], tint="#FFB3B3FF", panel_size=(640, 540))
    loading = ui("LoadingScreen", (0, 0), (0, 0), (1280, 720), [image("ui/background_level", raycast=True)], [
        ui("Title", (0.5, 0.5), (0, -80), (600, 70), [text("LOADING", 48, bold=True)]),
        ui("Bar", (0.5, 0.5), (0, 10), (640, 32), [image("ui/bar_back")], [
            ui("Fill", (0, 0), (3, 3), (634, 26),
               [image("ui/bar_fill", "#7FD0FFFF", imageType="Filled", fillMethod="Horizontal", fillAmount=0)],
               stretch=True)]),
        ui("Percent", (0.5, 0.5), (0, 70), (300, 40), [text("0 %", 28, bold=True)]),
    ], active=False, stretch=True)
    return {"object": ui("Screens", (0, 0), (0, 0), (1280, 720), [{"type": "Canvas", "sortOrder": 5}],
                         [pause, complete, fail, loading])}


# The Controls screen, shared by the menu and the levels (both include it as
# "Controls"); its rows are copied from the template, one per action.
def controls_prefab():
    c = "Controls/Screen/Panel/"
    key = ui("Key", (1, 0.5), (-6, 0), (190, 34), [image("ui/button", "#F2F4F8FF", raycast=True),
                                                  {"type": "Button"}],
             [ui("Label", (0, 0), (0, 0), (190, 34), [text("", 20, color="#1E2430FF", bold=True, shadow=False)],
                 stretch=True)])
    row = ui("RowTemplate", (0, 0), (40, 104), (450, 38), [image("ui/button", "#1C2538CC")], [
        ui("Label", (0, 0.5), (16, 0), (240, 34), [text("", 20, "MiddleLeft")]),
        key,
    ], active=False)
    # Above the menu's banner, which stays on top of every screen.
    panel = ui("Panel", (0.5, 0), (0, 8), (1000, 612), [image("ui/panel_dark", "#FFFFFFF2")], [
        ui("Title", (0.5, 0), (0, 14), (960, 50), [text("CONTROLS", 38, bold=True)]),
        ui("Prompt", (0.5, 0), (0, 64), (960, 32), [text("", 20, color="#D7DEE8FF")]),
        ui("Rows", (0, 0), (0, 0), (1000, 612), None, None, stretch=True),
        row,
        button("ResetButton", "Reset to defaults", "icons/restart", "ResetToDefaults", "#FFD36BFF", (0, 1),
               (40, -14), (380, 56), target="Controls", component="ControlsScreen"),
        button("BackButton", "Back", "icons/back", "Close", "#C9D3E0FF", (1, 1), (-40, -14), (200, 56),
               target="Controls", component="ControlsScreen"),
    ])
    screen_object = ui("Screen", (0, 0), (0, 0), (1280, 720), [image("ui/white", "#0A0E16E6", raycast=True)],
                       [panel], active=False, stretch=True)
    return {"object": ui("Controls", (0, 0), (0, 0), (1280, 720), [
        {"type": "Canvas", "sortOrder": 20},
        {"type": "ControlsScreen", "screen": "Controls/Screen", "rowTemplate": c + "RowTemplate",
         "rows": c + "Rows", "prompt": c + "Prompt", "rowsPerColumn": 10, "cellStep": [470, 42]},
    ], [screen_object])}


def popup_prefab():
    popup = ui("Popup", (0.5, 0.5), (0, -150), (320, 96), [
        image("ui/button", "#1C2538E6"),
        {"type": "HitControler", "hitAna": "HitAnalyser", "showSeconds": 1.5},
    ], [
        ui("Icon", (0, 0.5), (12, 0), (72, 72), [image("icons/headshot")]),
        ui("Part", (0, 0), (96, 10), (210, 40), [text("NeckHead", 26, "MiddleLeft", "#FF6B5EFF", True)]),
        ui("Score", (0, 0), (96, 48), (210, 40), [text("100", 30, "MiddleLeft", "#FFD966FF", True)]),
    ], active=False)
    return {"object": ui("HitAnalyser", (0, 0), (0, 0), (1280, 720), [
        {"type": "Canvas", "sortOrder": 3},
        {"type": "HitAnalyser", "Obj": "HitAnalyser/Popup", "hitPointName": "HitAnalyser/Popup/Part",
         "scoreValue": "HitAnalyser/Popup/Score"},
    ], [popup])}


def controller():
    s = "Screens/CompleteScreen/Panel/"
    return {"name": "GameController", "components": [{
        "type": "GameController",
        "levelText": "HUD/ObjectiveBanner/Text",
        "levelText1": "Screens/PauseScreen/Panel/Objective",
        "levelText2": "Screens/FailScreen/Panel/Objective",
        "levelStars": [s + "Stars/Star%d" % i for i in range(3)],
        "starColor": "#FFFFFFFF",
        "gameControllerUi": "HUD",
        "gamePauseScreen": "Screens/PauseScreen",
        "gameCompleteScreen": "Screens/CompleteScreen",
        "gameFailScreen": "Screens/FailScreen",
        "gameLoadingScreen": "Screens/LoadingScreen",
        "loadingTopImage": "Screens/LoadingScreen/Bar/Fill",
        "loadingScreenProgress": "Screens/LoadingScreen/Percent",
        "TotalEnemyCountText": "HUD/KillPanel/Text",
        "TotalGrenadeCountText": "HUD/GrenadePanel/Text",
        "TotalGunAmoCountText": "HUD/AmmoPanel/Text",
        "levelBounsText": s + "LevelReward/Value",
        "levelMedalText": s + "Medals/Value",
        "healthBounsText": s + "HealthBonus/Value",
        "timeBounsText": s + "TimeBonus/Value",
        "headShotBounsText": s + "HeadShotBonus/Value",
        "totalBounsText": s + "TotalCash/Value",
        "levelTimeText": "HUD/ClockPanel/Text",
        "ScopeSlider": "HUD/ScopeSlider",
        "Gun": ["HUD/ObjectiveBanner", "HUD/GrenadePanel", "HUD/KillPanel", "HUD/ControlsHint"],
        "Scope": ["HUD/ScopeOverlay"],
    }]}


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


# -------------------------------------------------------------- budgets ----

# A fair player: walks at the kit's walking speed but takes the long way round
# (cover, doors, looking about), spends a while on each fight, and lands one
# bullet in three.
DETOUR = 1.5
FIGHT_SECONDS = 12.0
HIT_RATE = 1.0 / 3.0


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
        self.hits_to_kill = math.ceil(soldier / self.rifle["damage"])
        self.catalog = catalog(content)

    def level(self, scene, number, line, theme):
        m, start, facing, enemies = make_level(number, line, theme)
        record = self.catalog[scene][number - 1]
        tour = tour_length(m, start, enemies)
        seconds = tour * DETOUR / self.walk_speed + FIGHT_SECONDS * len(enemies)
        bullets = math.ceil(len(enemies) * self.hits_to_kill / HIT_RATE)
        return dict(number=number, enemies=len(enemies), size="%dx%d" % (m.w, m.h), tour=tour,
                    seconds=math.ceil(seconds), limit=record["timeToCompleteLevel"], bullets=bullets,
                    ammo=record["PrimaryWeaponAmo"] + self.rifle["magazineSize"],
                    secondary=record["SecondaryWeaponAmo"], grenades=record["GrenadeAmo"],
                    title=record["levelTitle"], ahead=clear_ahead(m, start, facing))


def check_budgets(figures):
    faults = []
    for name, scene, levels in STORIES:
        records = figures.catalog.get(scene, [])
        if len(records) != len(levels):
            faults.append("%s: %d levels here, %d in GameData.json" % (scene, len(levels), len(records)))
            continue
        for n, line in enumerate(levels, 1):
            f = figures.level(scene, n, line, THEMES[name])
            where = "%s level %d" % (scene, n)
            if f["seconds"] > f["limit"]:
                faults.append("%s: needs about %d s, the limit is %d s" % (where, f["seconds"], f["limit"]))
            if f["bullets"] > f["ammo"]:
                faults.append("%s: needs about %d bullets, carries %d" % (where, f["bullets"], f["ammo"]))
            if f["ahead"] < 4.0:
                faults.append("%s: the start faces a wall %.1f units away" % (where, f["ahead"]))
    return faults


def report(figures):
    print("scene        lvl enemies map   walk  needs  limit  bullets  primary+mag  secondary  grenades")
    for name, scene, levels in STORIES:
        for n, line in enumerate(levels, 1):
            f = figures.level(scene, n, line, THEMES[name])
            print("%-12s %3d %7d %-5s %4d %5ds %5ds %8d %12d %10d %9d" % (
                scene, n, f["enemies"], f["size"], f["tour"], f["seconds"], f["limit"], f["bullets"], f["ammo"],
                f["secondary"], f["grenades"]))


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
