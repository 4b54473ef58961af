"""Layout checks: is a level a place to fight in, or a bare floor with props at its edge?

Three figures, measured on the routes from the start to every soldier's post:
  - routes: how many ways lead to each fight. A second way must keep clear of the
    first by a few strides over its last stretch before the post, so a player can
    come round a side instead of walking into the squad's line of fire;
  - cover: the share of route cells with cover (a block at least waist high:
    bollards are not, a rock at the edge is) within reach of a dive, and the
    longest stretch of route without any;
  - sight: how far one sees, on average over the compass, from a route cell
    (the median over the routes).
A level that falls short is refused, with its name and the figure."""

import math
from collections import deque

# Two ways approach a fight differently when the second keeps more than ROUTE_APART
# cells clear of the first over the stretch from APPROACH to APPROACH + APPROACH_SPAN
# cells before the post: where a player picks the side to come in from.
ROUTE_APART = 1
APPROACH = 4
APPROACH_SPAN = 8
START_ROOM = 3
# A way round may be at most this much longer than the shortest one, and this many cells.
DETOUR_FACTOR = 2.5
DETOUR_EXTRA = 40
ENOUGH_ROUTES = 2

# Cover: anything at least this tall (units) within this reach (units, about four metres).
COVER_HEIGHT = 0.5
COVER_REACH = 2.0
MIN_COVER = 0.60
MAX_BARE_RUN = 8

# A route cell's mean clear sight over the compass, capped at SIGHT_CAP units.
SIGHT_CAP = 24.0
MAX_OPEN_SIGHT = 10.0

STEPS = ((1, 0), (-1, 0), (0, 1), (0, -1))


def shortest_path(m, start, goal, blocked=frozenset()):
    """Cells from start to goal along a shortest walk, or None."""
    came = {start: None}
    todo = deque([start])
    while todo:
        c = todo.popleft()
        if c == goal:
            path = []
            while c is not None:
                path.append(c)
                c = came[c]
            return path[::-1]
        for dx, dz in STEPS:
            n = (c[0] + dx, c[1] + dz)
            if n not in came and n not in blocked and m.floor(*n):
                came[n] = c
                todo.append(n)
    return None


def routes_to(m, start, post, most=3):
    """Ways from start to post, each clear of the ones before it."""
    first = shortest_path(m, start, post)
    if first is None:
        return []
    found = [first]
    blocked = set()
    while len(found) < most:
        for c in found[-1]:
            # The start is where every way begins: the ways part after it.
            if not APPROACH < math.dist(c, post) <= APPROACH + APPROACH_SPAN or math.dist(c, start) <= START_ROOM:
                continue
            for dx in range(-ROUTE_APART, ROUTE_APART + 1):
                for dz in range(-ROUTE_APART, ROUTE_APART + 1):
                    blocked.add((c[0] + dx, c[1] + dz))
        blocked.discard(start)
        other = shortest_path(m, start, post, frozenset(blocked))
        if other is None or len(other) > max(len(first) * DETOUR_FACTOR, len(first) + DETOUR_EXTRA):
            break
        found.append(other)
    return found


def cover_cells(m, legend):
    """Cells within COVER_REACH of something to hide behind."""
    tall = {e["symbol"] for e in legend if e.get("height", 0.0) >= COVER_HEIGHT}
    reach = int(math.ceil(COVER_REACH))
    near = set()
    for z in range(m.h):
        for x in range(m.w):
            if m.cells[z][x] not in tall:
                continue
            for dz in range(-reach, reach + 1):
                for dx in range(-reach, reach + 1):
                    if math.hypot(dx, dz) <= COVER_REACH + 0.01:
                        near.add((x + dx, z + dz))
    return near


def open_sight(m, cell, cap=SIGHT_CAP):
    """Mean clear distance from a cell over 16 directions, in units."""
    x, z = cell[0] + 0.5, cell[1] + 0.5
    total = 0.0
    for a in range(16):
        dx, dz = math.sin(a * math.pi / 8), math.cos(a * math.pi / 8)
        d = 0.0
        while d < cap and m.floor(int(math.floor(x + dx * (d + 0.5))), int(math.floor(z + dz * (d + 0.5)))):
            d += 0.5
        total += d
    return total / 16


def measure(m, legend, start, enemies):
    """The level's layout figures."""
    near = cover_cells(m, legend)
    fewest, cover, bare, cells = None, 1.0, 0, set()
    for post in enemies:
        ways = routes_to(m, start, post)
        fewest = len(ways) if fewest is None else min(fewest, len(ways))
        for way in ways[:ENOUGH_ROUTES]:
            # The last strides are the fight itself, the first the start: cover counts between them.
            inner = [c for c in way if math.dist(c, start) > 2] or way
            covered = [c in near for c in inner]
            cover = min(cover, sum(covered) / len(covered))
            run = longest = 0
            for ok in covered:
                run = 0 if ok else run + 1
                longest = max(longest, run)
            bare = max(bare, longest)
            cells.update(inner)
    sample = sorted(cells)[::2]
    sights = sorted(open_sight(m, c) for c in sample)
    median = sights[len(sights) // 2] if sights else 0.0
    return dict(routes=fewest or 0, cover=cover, bare=bare, sight=median)


def faults(where, figures, in_the_open=False):
    """What a level falls short of, one sentence a figure. A story's first level is fought in the
    open on purpose (its squad stands in view of the start), so only its ways are checked."""
    out = []
    if figures["routes"] < ENOUGH_ROUTES:
        out.append("%s: a fight has %d way(s) to it, at least %d are due" % (where, figures["routes"], ENOUGH_ROUTES))
    if in_the_open:
        return out
    if figures["cover"] < MIN_COVER:
        out.append("%s: a route has cover along %.0f %% of it, at least %.0f %% is due" % (
            where, figures["cover"] * 100, MIN_COVER * 100))
    if figures["bare"] > MAX_BARE_RUN:
        out.append("%s: a route runs %d cells without cover, at most %d" % (where, figures["bare"], MAX_BARE_RUN))
    if figures["sight"] > MAX_OPEN_SIGHT:
        out.append("%s: the routes see %.1f units about them, at most %.1f: too open" % (
            where, figures["sight"], MAX_OPEN_SIGHT))
    return out
