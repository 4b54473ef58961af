"""Ammunition crates: where a level's fights are long, a crate of bullets lies
beside the fight. Kept apart from the map makers, since it only reads a finished map."""

from maps import walk_from

# Ammunition crates. A fair player lands one bullet in three, so five fights
# take about two magazines of the starting rifle: after every five enemies on
# the way round a crate lies beside the last of them. Crates only add to the
# map (they stand on floor and block nothing), so a level keeps its layout.
CRATE_EVERY = 5
CRATE_AMMO = 60


def ammo_crates(m, start, enemies):
    """Cells for the crates of a level: beside every CRATE_EVERY-th enemy of the tour."""
    order, here, left = [], start, list(enemies)
    while left:
        steps, _ = walk_from(m, here)
        here = min(left, key=lambda e: steps[e])
        order.append(here)
        left.remove(here)
    reach = m.reachable(start)
    taken = set(enemies) | {start}
    crates = []
    for post in order[CRATE_EVERY - 1::CRATE_EVERY]:
        near = sorted(((dx, dz) for dx in range(-2, 3) for dz in range(-2, 3) if (dx, dz) != (0, 0)),
                      key=lambda d: (abs(d[0]) + abs(d[1]), d))
        for dx, dz in near:
            cell = (post[0] + dx, post[1] + dz)
            if cell in reach and cell not in taken:
                crates.append(cell)
                taken.add(cell)
                break
    return crates


# ------------------------------------------------------------ scene parts ----
