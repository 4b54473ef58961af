"""The stories and their levels: each place's look and the line that grows each level.

Per-level enemy figures live in one table (ENEMIES) so they can be tuned apart
from the maps."""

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
