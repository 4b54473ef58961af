"""Level maps grown from a seed: rooms, corridors, cover, the start and the enemies' posts."""

import math
import random
from collections import deque

import layout
from stories import LEGENDS, THEMES, enemy_count

CELL = 11  # grid cell size in map cells; rooms sit inside their cell
# A soldier sees 14 units and strolls 2 cells around its post (Soldier prefab):
# none may see the start from where it strolls, or the player is shot before turning round.
SOLDIER_SIGHT = 15.0
SOLDIER_STROLL = 2


# ---------------------------------------------------------------- maps ----

class Map:
    def __init__(self, w, h, wall):
        self.w, self.h = w, h
        self.cells = [[wall] * w for _ in range(h)]
        self.scenery = []  # models that only show: (model, x, z, yaw, scale)
        self.roofed = False  # a ceiling over every floor cell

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


def sees_start(m, start, post, sight=SOLDIER_SIGHT):
    """A soldier strolling about `post` could see the player standing at the start."""
    eye = centre(start)
    for dx in range(-SOLDIER_STROLL, SOLDIER_STROLL + 1):
        for dz in range(-SOLDIER_STROLL, SOLDIER_STROLL + 1):
            c = (post[0] + dx, post[1] + dz)
            if m.floor(*c) and math.dist(eye, centre(c)) <= sight and m.sight(eye, centre(c)):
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


def first_level(story, count, theme, rng):
    """A story's first level: a small place of its own, the squad spread over it in ones and twos.

    The squad is short-sighted (difficulty.FIRST_LEVEL_SIGHT), so the player gets the first look,
    and the whole squad is in view from the start, so a new player learns the fight in the open."""
    opening = {"Harbor": quay_corner, "Desert": walled_outpost, "Summit": snowy_slope}[story]
    m, start, posts, keep = opening(theme, rng)
    enemies = posts[:count]
    assert len(enemies) == count, "the first level has %d posts, %d enemies" % (len(posts), count)
    cover_routes(m, rng, story, start, enemies, keep,
                 allowed=lambda m: all(m.sight(centre(start), centre(e)) for e in enemies))
    assert all(m.sight(centre(start), centre(e)) for e in enemies), "a first-level enemy out of sight of the start"
    reach = m.reachable(start)
    assert all(e in reach for e in enemies), "a first-level enemy cannot be reached"
    return m, start, facing_along_walk(m, start, enemies), enemies


def sight_lanes(start, posts, width=0.9):
    """The cells near the straight lines from the start to every cell a soldier may stroll to
    from its post: cover never stands there, so the whole squad stays in view from where the
    player starts."""
    lanes = set()
    sx, sz = centre(start)
    ends = {(p[0] + dx, p[1] + dz) for p in posts
            for dx in range(-SOLDIER_STROLL, SOLDIER_STROLL + 1) for dz in range(-SOLDIER_STROLL, SOLDIER_STROLL + 1)}
    lanes |= ends
    for p in ends:
        px, pz = centre(p)
        length = math.dist((sx, sz), (px, pz))
        for x in range(int(min(sx, px) - 2), int(max(sx, px) + 3)):
            for z in range(int(min(sz, pz) - 2), int(max(sz, pz) + 3)):
                cx, cz = x + 0.5, z + 0.5
                t = max(0.0, min(1.0, ((cx - sx) * (px - sx) + (cz - sz) * (pz - sz)) / (length * length)))
                if math.dist((cx, cz), (sx + t * (px - sx), sz + t * (pz - sz))) < width:
                    lanes.add((x, z))
    return lanes


def quay_corner(theme, rng):
    """Harbor: a wide quay, the player at its corner behind a container; the squad among the
    containers and crates ahead, one in view across the quay, the others deeper and to the right."""
    w, h = 28, 20
    m = Map(w, h, theme["outer"])
    m.carve(1, 1, w - 1, h - 1)
    start = (3, h - 3)
    # Staggered across the quay: one ahead, one deeper to the left, one off to the right.
    posts = [(10, 10), (6, 6), (13, 12), (19, 8), (23, 12)]
    keep = start_area(start, 3) | sight_lanes(start, posts[:3])
    for x, z, cw, ch, model in ((1, h - 7, 3, 1, "models/container_blue"), (6, h - 4, 1, 3, "models/container_red"),
                                (11, 6, 3, 1, "models/container_green"), (18, 12, 1, 3, "models/container_stack"),
                                (22, 4, 3, 1, "models/container_red"), (4, 3, 3, 1, "models/container_stack_grey"),
                                (13, 15, 3, 1, "models/container_blue"), (25, 6, 1, 3, "models/container_green"),
                                (20, 16, 3, 1, "models/container_red"), (7, 8, 1, 3, "models/container_stack")):
        stamp(m, x, z, cw, ch, "K", start, keep, model, 90.0 if ch > cw else 0.0)
    for x, z in ((9, 12), (10, 12), (14, 9), (15, 3), (20, 8), (24, 14), (25, 14), (6, 9), (16, 1), (11, 2),
                 (22, 9), (17, 10), (9, 14), (15, 12)):
        stamp(m, x, z, 1, 1, theme["crate"], start, keep)
    return m, start, posts, keep


def walled_outpost(theme, rng):
    """Desert: a walled outpost on the sand; the player walks up outside its wall, a sentry
    beside the gate, one inside it, one by the outpost's far corner."""
    w, h = 26, 28
    m = Map(w, h, theme["outer"])
    m.carve(1, 1, w - 1, h - 1)
    start = (w // 2 + 4, h - 4)
    x0, z0, x1, z1 = 4, 3, w - 5, 15
    gate = w // 2
    # A sentry beside the gate, one inside it, one by the outpost's far corner.
    posts = [(gate - 3, z1 + 1), (gate, z1 - 2), (x1 + 2, z1 + 1), (9, 9), (7, 5)]
    keep = start_area(start, 3) | sight_lanes(start, posts[:3])
    for x in range(x0, x1 + 1):
        if abs(x - gate) > 1:
            m.cells[z1][x] = theme["wall"]
        m.cells[z0][x] = theme["wall"]
    for z in range(z0, z1 + 1):
        m.cells[z][x0] = theme["wall"]
        if z < z1 - 3 or z == z1:
            m.cells[z][x1] = theme["wall"]
    for x, z in ((8, 7), (9, 7), (15, 6), (13, 9), (17, 11), (7, 12), (19, 19), (6, 20), (16, 22)):
        stamp(m, x, z, 1, 1, theme["crate"], start, keep)
    return m, start, posts, keep


def snowy_slope(theme, rng):
    """Summit: the cable car's landing at the foot of a snowy slope between two rocks; the squad
    is scattered up it among the pines and sandbags, the nearest ahead, the others to the sides."""
    w, h = 22, 30
    m = Map(w, h, theme["outer"])
    m.carve(1, 1, w - 1, h - 1)
    start = (w // 2, h - 3)
    posts = [(11, 16), (6, 18), (16, 18), (5, 11), (16, 9)]
    keep = start_area(start, 4) | sight_lanes(start, posts[:3])
    stamp(m, w // 2 - 4, h - 4, 2, 2, "W", start, keep)
    stamp(m, w // 2 + 3, h - 4, 2, 2, "W", start, keep)
    for x, z in ((4, 19), (17, 17), (7, 12), (15, 11), (3, 7), (11, 5), (18, 4), (9, 16)):
        stamp(m, x, z, 1, 1, "T" if (x + z) % 2 else "Y", start, keep)
    for x, z, cw in ((9, 14, 3), (4, 9, 3), (14, 8, 3), (12, 3, 2)):
        stamp(m, x, z, cw, 1, "S", start, keep)
    return m, start, posts, keep


def room_grid(count, cols, rows, theme, rng, story="Harbor"):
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
    # A corridor all round the building and two doors to every inner room: no room is a dead
    # end, so every fight can be come at from two sides.
    ring = [(x, 0) for x in range(cols)] + [(cols - 1, z) for z in range(1, rows)] + \
        [(x, rows - 1) for x in range(cols - 2, -1, -1)] + [(0, z) for z in range(rows - 2, 0, -1)]
    for i, g in enumerate(ring):
        n = ring[(i + 1) % len(ring)]
        if g != n:
            links.add(tuple(sorted((g, n))))
    for g in rooms:
        if g not in ring:
            links.add(tuple(sorted((g, (g[0] - 1, g[1])))))
            links.add(tuple(sorted((g, (g[0], g[1] - 1)))))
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
        if len(layout.routes_to(m, start, (x, z), layout.ENOUGH_ROUTES)) < layout.ENOUGH_ROUTES:
            continue  # a dead-end corner: the fight there has one way in
        enemies.append((x, z))
        i += 1
    assert len(enemies) == count, "could not place every enemy"
    for e in enemies:
        for dx in (-1, 0, 1):
            for dz in (-1, 0, 1):
                keep.add((e[0] + dx, e[1] + dz))
    for g, r in rooms.items():
        place_crates(m, rng, r, rng.randint(1, 3), theme["crate"], keep, start)
    cover_routes(m, rng, story, start, enemies, keep, indoor=True)
    reach = m.reachable(start)
    assert all(e in reach for e in enemies), "an enemy cannot be reached"
    return m, start, facing_along_walk(m, start, enemies), enemies


# ------------------------------------------------------------ open ground ----

def stamp(m, x0, z0, w, h, symbol, start, keep, model=None, yaw=0.0):
    """Puts a w x h block on open floor unless it touches `keep` or cuts the floor in two."""
    cells = [(x, z) for z in range(z0, z0 + h) for x in range(x0, x0 + w)]
    if any(not m.floor(*c) or c in keep for c in cells):
        return False
    before = len(m.reachable(start))
    for x, z in cells:
        m.cells[z][x] = symbol
    if len(m.reachable(start)) != before - len(cells):
        for x, z in cells:
            m.cells[z][x] = "."
        return False
    if model:
        m.scenery.append((model, x0 + w / 2, z0 + h / 2, yaw, 1.0))
    return True


def scatter(m, rng, start, keep, count, shapes, margin=2):
    """Up to `count` pieces of cover, each one of `shapes`: (w, h, symbol, model or None, yaw)."""
    placed = 0
    for _ in range(count * 8):
        if placed >= count:
            break
        w, h, symbol, model, yaw = rng.choice(shapes)
        x = rng.randrange(margin, max(margin + 1, m.w - margin - w))
        z = rng.randrange(margin, max(margin + 1, m.h - margin - h))
        if stamp(m, x, z, w, h, symbol, start, keep, model, yaw):
            placed += 1
    return placed


def start_area(start, lane=4):
    """Cells kept open round the start and a lane ahead of it."""
    keep = set()
    for dx in range(-2, 3):
        for dz in range(-lane, 3):
            keep.add((start[0] + dx, start[1] + dz))
    return keep


def post_enemies(m, rng, start, count):
    """Posts none of which sees the start, spread out, the far ones first."""
    reach = m.reachable(start)
    cells = sorted(c for c in reach if math.dist(c, start) > 6)
    rng.shuffle(cells)
    cells.sort(key=lambda c: -math.dist(c, start) * rng.uniform(0.6, 1.0))
    enemies = []
    for c in cells:
        if len(enemies) == count:
            break
        # Along the edge the only way in runs beside the water or the rocks, with no room for cover.
        if min(c[0], c[1], m.w - 1 - c[0], m.h - 1 - c[1]) <= 2:
            continue
        if any(abs(c[0] - e[0]) + abs(c[1] - e[1]) < 4 for e in enemies):
            continue
        if sees_start(m, start, c):
            continue
        # No post at the end of a dead end: every fight can be come at from a side.
        if len(layout.routes_to(m, start, c, layout.ENOUGH_ROUTES)) < layout.ENOUGH_ROUTES:
            continue
        enemies.append(c)
    assert len(enemies) == count, "could not post every enemy"
    return enemies


def container_shapes(story):
    if story != "Harbor":
        return []
    shapes = []
    for model in ("models/container_red", "models/container_blue", "models/container_green",
                  "models/container_stack", "models/container_stack_grey"):
        shapes += [(3, 1, "K", model, 0.0), (1, 3, "K", model, 90.0)]
    return shapes


def cover_shapes(theme, story):
    """Single cells and small pieces of cover of the place."""
    c, r, t = theme["crate"], theme["rock"], theme["tree"]
    base = [(1, 1, c, None, 0.0), (2, 1, c, None, 0.0), (1, 1, r, None, 0.0)]
    if story == "Desert":
        base += [(3, 2, "K", "models/tent", 0.0), (1, 1, "P", None, 0.0), (3, 1, "#", None, 0.0),
                 (4, 4, "K", "models/adobe_house", 0.0)]
    elif story == "Summit":
        base += [(1, 1, "T", None, 0.0), (1, 1, "Y", None, 0.0), (3, 1, "S", None, 0.0), (1, 1, "X", None, 0.0)]
    else:
        base += container_shapes(story)
    return base


def open_ground(kind, size, theme, story, count, rng):
    """Open ground, cover strewn after the briefing, a landmark where it has one."""
    w, h = size
    m = Map(w, h, theme["outer"])
    m.carve(1, 1, w - 1, h - 1)
    start = (w // 2, h - 3)
    keep = start_area(start)
    cover = cover_shapes(theme, story)
    if story == "Harbor":
        # Lamps stand among the bollards along the quay's edge.
        for x in range(3, w - 1, 7):
            m.cells[0][x] = "L"
            m.cells[h - 1][x] = "L"
    if kind == "containers":
        # Rows of steel two cells apart, gaps here and there: a maze to move through row by row.
        shapes = container_shapes(story)
        for z in range(3, h - 6, 3):
            x = rng.randrange(1, 4)
            while x < w - 4:
                if rng.random() < 0.8:
                    model = rng.choice(shapes)[3]
                    stamp(m, x, z, 3, 1, "K", start, keep, model, 0.0)
                x += 3 + rng.choice((0, 0, 2))
        scatter(m, rng, start, keep, 10, [(1, 3, "K", s[3], 90.0) for s in shapes if s[4] == 90.0])
    elif kind == "quay":
        # The gantry crane straddles the quay on four legs; the spotter's perch is above them.
        cx, cz = w // 2, h // 2 - 2
        for dx in (-3, 3):
            for dz in (-2, 2):
                stamp(m, cx + dx, cz + dz, 1, 1, "K", start, keep)
        m.scenery.append(("models/crane", cx + 0.5, cz + 0.5, 0.0, 1.0))
        scatter(m, rng, start, keep, 14, cover)
    elif kind in ("dock", "deck"):
        scatter(m, rng, start, keep, 14 if kind != "deck" else 10, cover)
        if kind == "deck":
            for z in (4, h - 6):
                for x in range(3, w - 8, 9):
                    stamp(m, x, z, 6, 1, "K", start, keep, "models/pipeline", 0.0)
    elif kind == "market":
        for z in range(4, h - 8, 4):
            for x in range(3, w - 4, 4):
                stamp(m, x, z, 2, 1, "s", start, keep)
        stamp(m, 2, 1, 8, 5, "H", start, keep, "models/warehouse_brick", 0.0)
        scatter(m, rng, start, keep, 6, cover)
    elif kind == "headland":
        scatter(m, rng, start, keep, 34, [(1, 1, "r", None, 0.0), (2, 1, "r", None, 0.0), (2, 2, "r", None, 0.0)])
        stamp(m, w // 2 - 1, 2, 3, 3, "H", start, keep, "models/lighthouse", 0.0)
    elif kind == "dam":
        # The dam's foot along the far edge, buttresses every few strides with the charges being
        # packed between them; a spillway wall across the middle, open in three places; sandbag
        # lines and two bunkers on the near side.
        for x in range(2, w - 2, 5):
            stamp(m, x, 1, 2, 2, "C", start, keep)
        mid = h // 2
        gaps = {w // 6, w // 2, w - w // 6}
        for x in range(1, w - 1):
            if all(abs(x - g) > 1 for g in gaps):
                stamp(m, x, mid, 1, 1, "C", start, keep)
        for x in (w // 4 - 2, w - w // 4 - 2):
            stamp(m, x, mid + 5, 4, 3, "K", start, keep, "models/bunker", 0.0)
        scatter(m, rng, start, keep, 6, [(3, 1, "S", None, 0.0), (1, 3, "S", None, 0.0)])
        scatter(m, rng, start, keep, 10, cover)
    elif kind == "station":
        # The station crew's compound on the far half: a walled yard with a gap in each side wall
        # and three in the front, its back open towards the dish; two huts and a tent inside.
        x0, x1, z0, z1 = w // 4, w - w // 4, 3, h // 2
        for x in range(x0, x1 + 1):
            if abs(x - (x0 + x1) // 2) > 1 and x not in (x0 + 1, x1 - 1):
                stamp(m, x, z1, 1, 1, "C", start, keep)
        for z in range(z0, z1):
            if abs(z - (z0 + z1) // 2) > 1:
                stamp(m, x0, z, 1, 1, "C", start, keep)
                stamp(m, x1, z, 1, 1, "C", start, keep)
        stamp(m, x0 + 3, z0 + 1, 4, 4, "K", start, keep, "models/adobe_house", 0.0)
        stamp(m, x1 - 6, z0 + 1, 4, 4, "K", start, keep, "models/adobe_house", 0.0)
        stamp(m, (x0 + x1) // 2 - 1, z1 - 4, 3, 2, "K", start, keep, "models/tent", 0.0)
        scatter(m, rng, start, keep, 14, cover)
    elif kind in ("dunes", "field", "camp"):
        scatter(m, rng, start, keep, 22, cover + [(2, 2, theme["rock"], None, 0.0)])
    elif kind == "oasis":
        cx, cz = w // 2, h // 2 - 2
        for a in range(12):
            x = int(cx + math.sin(a * math.pi / 6) * 7)
            z = int(cz + math.cos(a * math.pi / 6) * 7)
            stamp(m, x, z, 1, 1, "P", start, keep)
        stamp(m, cx - 1, cz - 1, 2, 2, "R", start, keep)  # the well
        scatter(m, rng, start, keep, 12, cover)
    elif kind == "pipeline":
        for x in range(2, w - 7, 7):
            stamp(m, x, h // 2 - 3, 6, 1, "K", start, keep, "models/pipeline", 0.0)
        scatter(m, rng, start, keep, 16, cover)
    elif kind in ("canyon", "ridge", "pass", "gorge"):
        wall = theme["wall"] if kind in ("canyon", "pass", "gorge") else theme["rock"]
        for z in range(1, h - 1):
            left = 1 + int(2 + 2 * math.sin(z * 0.35 + rng.random()))
            right = 1 + int(2 + 2 * math.cos(z * 0.3 + rng.random()))
            for x in range(1, left):
                if (x, z) not in keep:
                    m.cells[z][x] = wall
            for x in range(w - right, w - 1):
                if (x, z) not in keep:
                    m.cells[z][x] = wall
        if kind == "gorge":
            # One bridge over the drop, two cells wide.
            mid = h // 2
            for z in (mid, mid + 1):
                for x in range(1, w - 1):
                    if x < w // 2 - 1 or x > w // 2:
                        m.cells[z][x] = wall
        scatter(m, rng, start, keep, 16, cover)
    elif kind == "convoy":
        for x in range(4, w - 6, 6):
            stamp(m, x, h // 2 - 1, 4, 2, "K", start, keep, "models/truck", 0.0)
        scatter(m, rng, start, keep, 14, cover)
    elif kind == "airstrip":
        stamp(m, w // 2 - 1, 3, 2, 13, "K", start, keep, "models/cargo_plane", 0.0)
        for x in (2, w - 10):
            stamp(m, x, 2, 8, 5, "H", start, keep, "models/warehouse", 0.0)
        scatter(m, rng, start, keep, 12, cover)
    elif kind == "ruins":
        for z in range(4, h - 6, 4):
            for x in range(4, w - 3, 4):
                if rng.random() < 0.8:
                    stamp(m, x, z, 1, 1, "O", start, keep)
        scatter(m, rng, start, keep, 14, [(3, 1, "#", None, 0.0), (1, 3, "#", None, 0.0), (1, 1, "R", None, 0.0)])
    elif kind == "fortress":
        x0, z0, x1, z1 = 6, 5, w - 6, h - 12
        for x in range(x0, x1):
            for z in (z0, z1):
                if abs(x - w // 2) > 1:
                    m.cells[z][x] = "A"
        for z in range(z0, z1 + 1):
            for x in (x0, x1 - 1):
                if abs(z - (z0 + z1) // 2) > 1:
                    m.cells[z][x] = "A"
        scatter(m, rng, start, keep, 16, cover)
    elif kind == "observatory":
        # The dome stands in the level, not beyond it: the lookouts hold the ring of sandbags round
        # it, open at four places, with the pines thinning out towards it.
        cx, cz = w // 2, h // 3
        stamp(m, cx - 2, cz - 2, 5, 5, "D", start, keep, "models/observatory", 0.0)
        for a in range(16):
            if a % 4 == 2:
                continue
            x = int(round(cx + math.sin(a * math.pi / 8) * 6))
            z = int(round(cz + math.cos(a * math.pi / 8) * 6))
            stamp(m, x, z, 1, 1, "S", start, keep)
        scatter(m, rng, start, keep, 24, [(1, 1, "T", None, 0.0), (1, 1, "Y", None, 0.0), (1, 1, "R", None, 0.0)])
        scatter(m, rng, start, keep, 6, [(3, 1, "S", None, 0.0), (1, 3, "S", None, 0.0)])
    elif kind == "mast":
        # The mast on the shoulder, in the level: its foot and the wooden radio hut beside it
        # inside a square of concrete blocks broken at every side, the guards' sandbags round it.
        cx, cz = w // 2, h // 3
        stamp(m, cx, cz, 2, 2, "D", start, keep, "models/radio_mast", 0.0)
        stamp(m, cx - 4, cz - 1, 3, 2, "w", start, keep)
        for i in range(-6, 7):
            for x, z in ((cx + i, cz - 5), (cx + i, cz + 6), (cx - 6, cz + i), (cx + 7, cz + i)):
                if abs(i) > 1 and (i + 6) % 4 != 1:
                    stamp(m, x, z, 1, 1, "C", start, keep)
        scatter(m, rng, start, keep, 26, [(1, 1, "T", None, 0.0), (1, 1, "Y", None, 0.0), (1, 1, "R", None, 0.0)])
        scatter(m, rng, start, keep, 6, [(3, 1, "S", None, 0.0), (1, 3, "S", None, 0.0)])
    elif kind == "peak":
        # The last stretch below the top: rock closes in from both sides towards the far edge,
        # three gullies climb between outcrops, and the last pines give way to bare rock.
        for z in range(1, h - 1):
            narrow = max(0, (h // 2 - z)) * (w // 2 - 6) // max(1, h // 2)
            for x in range(1, 1 + narrow):
                if (x, z) not in keep:
                    m.cells[z][x] = "W"
            for x in range(w - 1 - narrow, w - 1):
                if (x, z) not in keep:
                    m.cells[z][x] = "W"
        for x, z, cw, ch in ((w // 2 - 1, 5, 2, 4), (w // 3, h // 2 - 2, 3, 3), (w - w // 3 - 3, h // 2 - 2, 3, 3),
                             (w // 2 - 2, h // 2 + 4, 4, 2)):
            stamp(m, x, z, cw, ch, "W", start, keep)
        scatter(m, rng, start, keep, 22, [(1, 1, "T", None, 0.0), (1, 1, "Y", None, 0.0), (1, 1, "R", None, 0.0),
                                          (2, 1, "R", None, 0.0)])
        scatter(m, rng, start, keep, 6, [(3, 1, "S", None, 0.0), (1, 3, "S", None, 0.0)])
    elif kind == "glacier":
        # The supply camp in the middle of the ice: tents round a yard of crates and fuel drums,
        # sandbags at its edge, and ridges of broken ice across the field the player crosses.
        cx, cz = w // 2, h // 2 - 3
        for dx, dz, yaw in ((-8, -4, 0.0), (5, -4, 0.0), (-8, 3, 180.0), (5, 3, 180.0), (-2, -7, 0.0)):
            stamp(m, cx + dx, cz + dz, 3, 2, "K", start, keep, "models/tent", yaw)
        for dx, dz in ((-2, -1), (1, -1), (-1, 2), (2, 1), (-4, 0)):
            stamp(m, cx + dx, cz + dz, 1, 1, "X", start, keep)
        for x in range(cx - 11, cx + 12, 4):
            stamp(m, x, cz + 7, 2, 1, "S", start, keep)
        scatter(m, rng, start, keep, 8, [(3, 1, "W", None, 0.0), (1, 3, "W", None, 0.0), (2, 1, "W", None, 0.0)])
        scatter(m, rng, start, keep, 10, [(1, 1, "R", None, 0.0), (2, 1, "R", None, 0.0)])
    elif kind == "forest":
        scatter(m, rng, start, keep, 40, [(1, 1, "T", None, 0.0), (1, 1, "Y", None, 0.0), (1, 1, "R", None, 0.0)])
        scatter(m, rng, start, keep, 3, [(4, 3, "K", "models/bunker", 0.0)])
        scatter(m, rng, start, keep, 8, [(3, 1, "S", None, 0.0), (1, 3, "S", None, 0.0)])
    enemies = post_enemies(m, rng, start, count)
    cover_routes(m, rng, story, start, enemies, keep)
    return m, start, facing_along_walk(m, start, enemies), enemies


# ------------------------------------------------------------ route cover ----

# Cover a route gets where it runs in the open, by place: (w, h, symbol, model or None, yaw).
# Indoors only crates: a room's walls are its big cover.
ROUTE_COVER = {
    "Harbor": [(1, 1, "X", None, 0.0), (2, 1, "X", None, 0.0), (1, 2, "X", None, 0.0),
               (3, 1, "K", "models/container_red", 0.0), (1, 3, "K", "models/container_blue", 90.0),
               (3, 1, "K", "models/container_green", 0.0), (1, 3, "K", "models/container_stack_grey", 90.0)],
    "Desert": [(1, 1, "X", None, 0.0), (1, 1, "R", None, 0.0), (2, 1, "#", None, 0.0), (1, 2, "#", None, 0.0),
               (3, 1, "#", None, 0.0), (2, 1, "R", None, 0.0)],
    "Summit": [(1, 1, "R", None, 0.0), (1, 1, "X", None, 0.0), (3, 1, "S", None, 0.0), (1, 3, "S", None, 0.0),
               (1, 1, "T", None, 0.0), (2, 1, "S", None, 0.0)],
}
INDOOR_COVER = "X"  # every place has wooden crates
# Where a piece may stand: two or three cells off the route, so the way itself stays open.
COVER_OFFSET = 3
# Route cells in the open in a row before a piece is laid beside the last of them.
GAP = 2


def ways_to(ways, post):
    return [way for p, way in ways if p == post]


def cover_routes(m, rng, story, start, posts, keep, indoor=False, allowed=None, rounds=8):
    """Lays cover beside every stretch of a route to a fight that has none within reach.

    Pieces stand beside the way, never on it, never where they would cut the floor in two
    or touch `keep`; `allowed(m)` may refuse a piece after it is laid (the first levels keep
    their squad in view). Routes are measured again each round, since cover moves them."""
    pieces = [(1, 1, INDOOR_COVER, None, 0.0), (2, 1, INDOOR_COVER, None, 0.0)] if indoor else ROUTE_COVER[story]
    keep = set(keep) | {(p[0] + dx, p[1] + dz) for p in posts for dx in (-1, 0, 1) for dz in (-1, 0, 1)}
    keep |= {(start[0] + dx, start[1] + dz) for dx in range(-2, 3) for dz in range(-2, 3)}
    legend = LEGENDS[story]
    span = range(-COVER_OFFSET, COVER_OFFSET + 1)
    offsets = [(dx, dz) for dx in span for dz in span if max(abs(dx), abs(dz)) >= 2]
    reach = int(math.ceil(layout.COVER_REACH))
    for _ in range(rounds):
        near = layout.cover_cells(m, legend)
        ways = [(post, way) for post in posts for way in layout.routes_to(m, start, post, layout.ENOUGH_ROUTES)]
        # Nothing stands on another way to the same fight, nor right beside the way being covered;
        # where it stands on a way to another fight, that way moves aside next round.
        laid = 0
        for post, way in ways:
            beside = {c for other in ways_to(ways, post) for c in other}
            beside |= {(c[0] + dx, c[1] + dz) for c in way for dx in (-1, 0, 1) for dz in (-1, 0, 1)}
            bare = 0
            for c in way:
                if c in near or math.dist(c, start) <= 2:
                    bare = 0
                    continue
                bare += 1
                # A stride or two in the open is fine; cover goes where the open stretch grows.
                if bare < GAP:
                    continue
                spots = offsets[:]
                rng.shuffle(spots)
                for dx, dz in spots:
                    w, h, symbol, model, yaw = rng.choice(pieces)
                    x0, z0 = c[0] + dx, c[1] + dz
                    cells = [(x, z) for z in range(z0, z0 + h) for x in range(x0, x0 + w)]
                    if any(q in beside or q[0] < 1 or q[1] < 1 or q[0] >= m.w - 1 or q[1] >= m.h - 1 for q in cells):
                        continue
                    if min(math.dist(q, c) for q in cells) > layout.COVER_REACH:
                        continue
                    count = len(m.scenery)
                    if not stamp(m, x0, z0, w, h, symbol, start, keep, model, yaw):
                        continue
                    if allowed is not None and not allowed(m):
                        for x, z in cells:
                            m.cells[z][x] = "."
                        del m.scenery[count:]
                        continue
                    laid += 1
                    bare = 0
                    near |= {(x + ex, z + ez) for x, z in cells for ex in range(-reach, reach + 1)
                             for ez in range(-reach, reach + 1) if math.hypot(ex, ez) <= layout.COVER_REACH + 0.01}
                    break
        if not laid:
            break


def make_level(number, line, theme, story="Harbor", count=None):
    shape, seed = line[0], line[-1]
    rng = random.Random(seed)
    kind = shape[0]
    if kind == "yard":
        return first_level(story, count, theme, rng)
    if kind == "rooms":
        walls = shape[3]
        m, start, facing, enemies = room_grid(count, shape[1], shape[2], dict(theme, outer=walls, inner=walls), rng,
                                          story)
        m.roofed = shape[4]
        return m, start, facing, enemies
    return open_ground(kind, shape[1:3], theme, story, count, rng)


def level_map(story, number, line):
    """A story's level `number` (from 1) grown from its line."""
    return make_level(number, line, THEMES[story], story, enemy_count(story, number))


def longest_sight(m, enough=20.0):
    """The longest clear straight line found over the floor (sampled), at most `enough` units."""
    best = 0.0
    dirs = [(math.sin(a * math.pi / 8), math.cos(a * math.pi / 8)) for a in range(16)]
    for z in range(1, m.h - 1, 3):
        for x in range(1, m.w - 1, 3):
            if not m.floor(x, z):
                continue
            for dx, dz in dirs:
                d = 0.0
                while d < enough and m.floor(int(math.floor(x + 0.5 + dx * (d + 0.5))),
                                             int(math.floor(z + 0.5 + dz * (d + 0.5)))):
                    d += 0.5
                best = max(best, d)
                if best >= enough:
                    return best
    return best
