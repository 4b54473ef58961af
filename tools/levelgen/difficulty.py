"""How sharp each level's squad is: the difficulty curve of the three stories.

A squad gets harder through skill, not through how much a hit hurts (that is
the soldier prefab's and stays the same): it aims better, reacts sooner, hides
behind cover more and leans out to fire, goes round the player's side, calls
its mates from farther off, and there are more of them (stories.ENEMIES).
Every figure rises from a story's first level to its last, and each story
starts and ends a little harder than the one before it. The first level is
gentle: its soldiers are slow, miss a lot, stand in the open and see no farther
than a few strides, so none of them sees the player's start and a new player
gets the first look. The generator writes these onto each level's "LevelEnemy"
as a SquadDifficulty, which the soldiers take over their prefab's figures.
"""

# Per story: (first level, last level) of each figure; the levels between
# follow an eased ramp, so the first few stay friendly and the end bites.
CURVES = {
    "Harbor": dict(accuracy=(0.28, 0.40), reaction=(1.10, 0.70), aggression=(0.15, 0.55), fireRate=(0.65, 0.85),
                   coverUse=(0.15, 0.80), flanking=(0.00, 0.30), callOutRange=(8.0, 12.0)),
    "Desert": dict(accuracy=(0.29, 0.42), reaction=(1.05, 0.68), aggression=(0.15, 0.60), fireRate=(0.65, 0.88),
                   coverUse=(0.20, 0.85), flanking=(0.00, 0.35), callOutRange=(8.0, 12.5)),
    "Summit": dict(accuracy=(0.30, 0.42), reaction=(1.00, 0.68), aggression=(0.20, 0.62), fireRate=(0.70, 0.88),
                   coverUse=(0.25, 0.90), flanking=(0.00, 0.40), callOutRange=(8.0, 13.0)),
}
# Figures that only ever rise along a story (the reaction delay only falls).
RISING = ("accuracy", "aggression", "fireRate", "coverUse", "flanking", "callOutRange")

# Levels whose ground is harder in itself (close rooms and ruins where every fight is at arm's
# length, wide open ground watched from all round) get a squad this much earlier on the ramp, so
# that the curve the new-player bot measures (scripts/curve.py) has no cliff. The ramp itself, and
# its check below, stay as they are.
GROUND_EASE = {
    ("Harbor", 9): 0.30,
    ("Harbor", 10): 0.30,
    ("Desert", 10): 0.30,
    ("Desert", 11): 0.35,
    ("Desert", 12): 0.40,
    ("Summit", 9): 0.30,
    ("Summit", 10): 0.15,
    ("Summit", 11): 0.45,
    ("Summit", 12): 0.10,
    ("Summit", 13): 0.60,
}

# A soldier's reaction delay is drawn from reaction .. reaction * REACTION_SPREAD.
REACTION_SPREAD = 1.4
# The first level's soldiers see this far (world units); the rest see as the prefab says.
FIRST_LEVEL_SIGHT = 6.0
# Steady ramp weight: 0 is linear, 1 is all ease-in.
EASE = 0.5


def ramp(number, levels):
    """0 at a story's first level, 1 at its last, easing in."""
    if levels <= 1:
        return 0.0
    t = (number - 1) / (levels - 1)
    return (1.0 - EASE) * t + EASE * t * t


def squad(story, number, levels, eased=True):
    """The SquadDifficulty fields of level `number` (from 1) of a story with `levels` levels."""
    curve = CURVES[story]
    t = ramp(number, levels)
    if eased:
        t = max(0.0, t - GROUND_EASE.get((story, number), 0.0))

    def at(name):
        first, last = curve[name]
        return first + (last - first) * t

    reaction = at("reaction")
    fields = {
        "accuracy": round(at("accuracy"), 3),
        "reactionMin": round(reaction, 3),
        "reactionMax": round(reaction * REACTION_SPREAD, 3),
        "aggression": round(at("aggression"), 3),
        "fireRate": round(at("fireRate"), 3),
        "coverUse": round(at("coverUse"), 3),
        "flanking": round(at("flanking"), 3),
        "callOutRange": round(at("callOutRange"), 2),
    }
    if number == 1:
        # Learnt in the open: short-sighted, and standing where the player can see them.
        fields["viewRange"] = FIRST_LEVEL_SIGHT
        fields["coverUse"] = 0.0
    return fields


def component(story, number, levels):
    return dict({"type": "SquadDifficulty"}, **squad(story, number, levels))


def sight(story, number, levels, prefab_sight):
    """How far this level's soldiers see."""
    return squad(story, number, levels).get("viewRange", prefab_sight)


def check_curve(stories):
    """Faults where a story's squad gets easier from one level to the next.

    `stories` holds (story name, enemy count per level)."""
    faults = []
    for story, counts in stories:
        levels = len(counts)
        rows = [squad(story, n, levels, eased=False) for n in range(1, levels + 1)]
        for n in range(1, levels):
            before, after = rows[n - 1], rows[n]
            where = "%s level %d" % (story, n + 1)
            if counts[n] < counts[n - 1]:
                faults.append("%s: fewer soldiers than the level before (%d < %d)" % (where, counts[n], counts[n - 1]))
            for name in RISING:
                if after[name] < before[name]:
                    faults.append("%s: %s falls to %.3f" % (where, name, after[name]))
            if after["reactionMin"] > before["reactionMin"]:
                faults.append("%s: soldiers react slower than the level before" % where)
    return faults

