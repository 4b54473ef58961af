"""Level maps grown from a seed: rooms, corridors, cover, the start and the enemies' posts."""

import math
import random
from collections import deque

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
