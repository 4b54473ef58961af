"""The stories and their levels: each place's look and the layout that grows each level.

Per-level enemy figures live in one table (ENEMIES), apart from the layouts, so
they can be tuned without touching the maps."""

# ------------------------------------------------------------- enemies ----

# Soldiers per level, story by story, in level order.
ENEMIES = {
    "Harbor": [3, 4, 4, 5, 5, 6, 6, 6, 7, 7],
    "Desert": [3, 4, 4, 5, 5, 6, 6, 6, 7, 7, 7, 8],
    "Summit": [3, 4, 4, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8],
}


def enemy_count(story, number):
    return ENEMIES[story][number - 1]


# -------------------------------------------------------------- places ----

# A place's map symbols. Blocks wear a wall texture; models stand in their cell
# (height: how tall it is for the picture and for shots); "K" is covered by a
# scenery model that the layout puts over it.
LEGENDS = {
    "Harbor": [
        dict(symbol="b", model="models/bollard", height=0.35, material="metal"),
        dict(symbol="L", model="models/lamp", height=3.0, material="metal"),
        dict(symbol="X", model="models/crate_wood", height=0.8, material="wood"),
        dict(symbol="K", hidden=True, height=1.3, material="metal"),
        dict(symbol="H", hidden=True, height=3.0, material="stone"),
        dict(symbol="M", texture="textures/wall_metal", height=1.4, material="metal"),
        dict(symbol="C", texture="textures/wall_concrete", height=1.6, material="stone"),
        dict(symbol="#", texture="textures/wall_brick", height=1.6, material="stone"),
        dict(symbol="r", model="models/rock_grey", height=0.9, material="stone"),
        dict(symbol="s", model="models/market_stall", height=1.4, material="wood"),
    ],
    "Desert": [
        dict(symbol="R", model="models/rock_sand", height=0.9, material="stone"),
        dict(symbol="#", model="models/adobe_wall", height=1.2, material="stone"),
        dict(symbol="A", model="models/adobe_wall_high", height=2.0, material="stone"),
        dict(symbol="X", model="models/crate_wood", height=0.8, material="wood"),
        dict(symbol="P", model="models/palm", height=3.4, material="wood"),
        dict(symbol="K", hidden=True, height=2.0, material="stone"),
        dict(symbol="H", hidden=True, height=3.0, material="metal"),
        dict(symbol="O", model="models/ruin_column", height=2.4, material="stone"),
        dict(symbol="W", texture="textures/wall_rock", height=3.0, material="stone"),
        dict(symbol="C", texture="textures/wall_concrete", height=1.6, material="stone"),
    ],
    "Summit": [
        dict(symbol="R", model="models/rock_snow", height=0.9, material="stone"),
        dict(symbol="T", model="models/pine", height=2.6, material="wood"),
        dict(symbol="Y", model="models/pine_tall", height=3.6, material="wood"),
        dict(symbol="S", model="models/sandbags", height=0.55, material="stone"),
        dict(symbol="K", hidden=True, height=1.5, material="stone"),
        dict(symbol="C", texture="textures/wall_concrete", height=1.6, material="stone"),
        dict(symbol="W", texture="textures/wall_rock", height=2.6, material="stone"),
        dict(symbol="w", texture="textures/wall_wood", height=1.6, material="wood"),
        dict(symbol="#", texture="textures/wall_brick", height=1.8, material="stone"),
        dict(symbol="X", model="models/crate_ammo", height=0.7, material="wood"),
        dict(symbol="D", hidden=True, height=4.0, material="stone"),
    ],
}

# Symbols a layout asks for by job: the edge, inner walls, cover, and big cover.
THEMES = {
    "Harbor": dict(outer="b", inner="M", crate="X", wall="C", tree="L", rock="r", floor="#5A5F66",
                   ceiling="#8FA3B8", backdrop="water", floorMargin=1.5, weather=""),
    "Desert": dict(outer="R", inner="#", crate="X", wall="A", tree="P", rock="R", floor="#C8A878",
                   ceiling="#D9C7A0", backdrop="models/backdrop_dunes", floorMargin=160.0, weather=""),
    "Summit": dict(outer="R", inner="C", crate="S", wall="W", tree="T", rock="R", floor="#E4E9EF",
                   ceiling="#A9B8C9", backdrop="models/backdrop_mountains", floorMargin=160.0, weather="snow"),
}

# What each place's soldiers wear, so they stand out against it: uniform, gear
# (vest and helmet), and the variants handed out in turn (headgear, vest).
DRESS = {
    "Harbor": dict(uniform="#2E3A4C", gear="#C8A23A", variants=(("cap", False), ("helmet", True), ("none", True))),
    "Desert": dict(uniform="#5C4A34", gear="#2F3A2A", variants=(("none", True), ("helmet", True), ("cap", False))),
    "Summit": dict(uniform="#3C2C2A", gear="#8C2A22", variants=(("helmet", True), ("cap", True), ("helmet", False))),
}

# Times of day: sky top, sky horizon, haze, sun yaw, sun elevation, sun colour.
DAYTIMES = {
    "dawn": ("#3D5C8C", "#E8B894", "#C9B4A4", 80, 10, "#FFC89A"),
    "morning": ("#4A78B8", "#C4D2DE", "#B4C0CC", 110, 30, "#FFF1DC"),
    "noon": ("#3F78C2", "#D4DCE4", "#C4CCD4", 160, 65, "#FFF6E4"),
    "afternoon": ("#4670AC", "#D8CCB4", "#C8BEA8", 220, 38, "#FFE8C4"),
    "dusk": ("#2C3E6E", "#E0906A", "#A88A84", 265, 8, "#FFAA70"),
    "overcast": ("#7C8794", "#B8BEC4", "#A8AEB4", 200, 45, "#D8DCE0"),
    "sandstorm": ("#A08458", "#C8A878", "#B8976A", 170, 40, "#E8D0A0"),
    "snowfall": ("#8A98A8", "#D0D8E0", "#C8D0D8", 230, 30, "#E8EEF4"),
}

# How far one sees before the haze swallows everything, in units; about the backdrop's distance.
FOG = {"open": 110.0, "built": 70.0, "inside": 45.0, "storm": 14.0}

# story name, scene name, levels: (layout, landmark, time of day, fog, seed).
# Layouts (maps.py): "yard" is a story's first level; "rooms" a building of rooms
# (its grid, its wall symbol, whether it has a roof), the others open ground whose
# cover and landmark follow the briefing.
STORIES = [
    ("Harbor", "StoryHarbor", [
        (("yard",), "warehouses", "dawn", "built", 101),               # Dockside Wake-Up
        (("containers", 34, 34), "cranes", "morning", "built", 102),   # Container Maze
        (("quay", 40, 30), "crane", "noon", "open", 103),              # Crane Operator
        (("market", 30, 30), "warehouses", "morning", "built", 104),   # Fish Market
        (("rooms", 3, 2, "#", False), "customs", "afternoon", "inside", 105),      # Customs House
        (("dock", 40, 30), "hull", "overcast", "open", 106),           # Dry Dock
        (("rooms", 3, 2, "M", False), "ferry", "dusk", "built", 107),              # Ferry Terminal
        (("deck", 48, 16), "tanker", "afternoon", "open", 108),        # Tanker Deck
        (("headland", 40, 34), "lighthouse", "dusk", "open", 109),     # Lighthouse Point
        (("rooms", 3, 3, "#", True), "office", "overcast", "inside", 110),        # Harbor Master
    ]),
    ("Desert", "StoryDesert", [
        (("yard",), "outpost", "dawn", "open", 201),                   # Outpost Zero
        (("dunes", 44, 34), "", "morning", "open", 1202),              # Dune Patrol
        (("oasis", 36, 36), "palms", "noon", "open", 203),             # Oasis Ambush
        (("pipeline", 48, 28), "pipeline", "afternoon", "open", 204),  # Pipeline Breach
        (("canyon", 20, 52), "", "morning", "open", 205),              # Red Canyon
        (("convoy", 44, 30), "convoy", "noon", "open", 206),           # Convoy Stop
        (("airstrip", 50, 30), "plane", "afternoon", "open", 207),     # Old Airstrip
        (("ruins", 36, 36), "", "dusk", "built", 208),                 # Buried Ruins
        (("station", 40, 36), "radar", "noon", "open", 209),           # Radar Station
        (("dunes", 40, 34), "", "sandstorm", "storm", 210),            # Sandstorm
        (("fortress", 40, 40), "", "afternoon", "built", 211),         # Sand Fortress
        (("rooms", 4, 3, "C", True), "bunker", "dusk", "inside", 212),            # The Bunker
    ]),
    ("Summit", "StorySummit", [
        (("yard",), "cable", "morning", "open", 301),                  # Cable Car
        (("ridge", 16, 52), "", "noon", "open", 1302),                 # Frozen Ridge
        (("rooms", 2, 2, "#", False), "monastery", "afternoon", "built", 303),     # Monastery Gate
        (("rooms", 2, 2, "W", True), "", "overcast", "inside", 304),               # Ice Cave
        (("pass", 24, 50), "", "snowfall", "open", 305),               # High Pass
        (("observatory", 40, 36), "", "dusk", "open", 306),            # Observatory
        (("dam", 44, 30), "dam", "morning", "open", 307),              # Mountain Dam
        (("rooms", 3, 3, "w", True), "station", "snowfall", "built", 308),        # Avalanche Station
        (("mast", 40, 40), "", "noon", "open", 309),                   # Radio Mast
        (("glacier", 44, 36), "", "afternoon", "open", 310),           # Glacier Camp
        (("gorge", 24, 50), "", "overcast", "open", 311),              # Gorge Bridge
        (("rooms", 4, 3, "w", False), "hotel", "dusk", "built", 312),              # Summit Hotel
        (("peak", 44, 44), "", "dawn", "open", 313),                   # The Peak
    ]),
]
