#!/usr/bin/env python3
"""The level generator's layout checks: they refuse bare floors and dead ends, and the cover it
lays passes them without closing any way."""

import random
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "levelgen"))

import layout  # noqa: E402
import maps  # noqa: E402
from stories import LEGENDS  # noqa: E402

LEGEND = LEGENDS["Harbor"]  # "X" a crate (0.8), "b" a bollard (0.35), "C" a concrete wall (1.6)


def grid(rows):
    """A map from rows of symbols; "@" marks the start, "E" the posts (both floor)."""
    m = maps.Map(len(rows[0]), len(rows), "C")
    start, posts = None, []
    for z, row in enumerate(rows):
        for x, c in enumerate(row):
            if c == "@":
                start = (x, z)
            elif c == "E":
                posts.append((x, z))
            m.cells[z][x] = "." if c in "@E" else c
    return m, start, posts


def open_yard(w=30, h=30, edge="b"):
    rows = [edge * w] + [edge + "." * (w - 2) + edge for _ in range(h - 2)] + [edge * w]
    rows[h - 3] = rows[h - 3][:w // 2] + "@" + rows[h - 3][w // 2 + 1:]
    for x, z in ((6, 5), (w - 7, 6), (w // 2, 9)):
        rows[z] = rows[z][:x] + "E" + rows[z][x + 1:]
    return rows


# A corridor that ends in the soldier's room: one way in.
DEAD_END = [
    "CCCCCCCCCCCCCCCCCCCC",
    "C@.................C",
    "C..................C",
    "CCCCCCCCCCCCCC..CCCC",
    "CCCCCCCCCCCCCC..CCCC",
    "CCCCCCCCCCCCCC..CCCC",
    "CCCCCCCCCCCCCC..CCCC",
    "CCCCCCCCCCCCCC..CCCC",
    "CCCCCCCCCCCC......CC",
    "CCCCCCCCCCCC......CC",
    "CCCCCCCCCCCC...E..CC",
    "CCCCCCCCCCCCCCCCCCCC",
]
# The same room with a second door, from the floor below the block: two ways in.
TWO_DOORS = [
    "CCCCCCCCCCCCCCCCCCCC",
    "C@.................C",
    "C..................C",
    "C..CCCCCCCCCCC..CCCC",
    "C..CCCCCCCCCCC..CCCC",
    "C..CCCCCCCCCCC..CCCC",
    "C..CCCCCCCCCCC..CCCC",
    "C..CCCCCCCCCCC..CCCC",
    "C..CCCCCCCCC......CC",
    "C..CCCCCCCCC......CC",
    "C..CCCCCCCCC...E..CC",
    "C..CCCCCCCCCCC..CCCC",
    "C...............CCCC",
    "CCCCCCCCCCCCCCCCCCCC",
]


class Routes(unittest.TestCase):
    def test_ways_counted_per_fight(self):
        cases = [("open yard", open_yard(), 2), ("dead end", DEAD_END, 1), ("two doors", TWO_DOORS, 2)]
        for name, rows, least in cases:
            with self.subTest(name):
                m, start, posts = grid(rows)
                counts = [len(layout.routes_to(m, start, p)) for p in posts]
                if least == 1:
                    self.assertEqual(counts, [1])
                else:
                    self.assertGreaterEqual(min(counts), least)

    def test_second_way_keeps_clear_of_the_first_before_the_post(self):
        m, start, posts = grid(TWO_DOORS)
        first, second = layout.routes_to(m, start, posts[0])[:2]
        post = posts[0]
        approach = [c for c in second if layout.APPROACH < maps.math.dist(c, post) <= layout.APPROACH + 8]
        self.assertTrue(approach)
        for c in approach:
            self.assertTrue(all(max(abs(c[0] - f[0]), abs(c[1] - f[1])) > layout.ROUTE_APART for f in first
                                if layout.APPROACH < maps.math.dist(f, post) <= layout.APPROACH + 8), c)

    def test_unreachable_post_has_no_way(self):
        m, start, _ = grid(DEAD_END)
        self.assertEqual(layout.routes_to(m, start, (5, 9)), [])


class Faults(unittest.TestCase):
    def test_refused_with_the_level_and_the_figure(self):
        m, start, posts = grid(open_yard())
        bare = layout.measure(m, LEGEND, start, posts)
        m2, start2, posts2 = grid(DEAD_END)
        dead = layout.measure(m2, LEGEND, start2, posts2)
        cases = [
            # name, figures, first level, sentences expected (fragments)
            ("bare yard", bare, False, ["a route has cover along", "cells without cover", "too open"]),
            ("bare yard, first level", bare, True, []),
            ("dead end", dead, False, ["a fight has 1 way(s) to it"]),
            ("dead end, first level", dead, True, ["a fight has 1 way(s) to it"]),
        ]
        for name, figures, first, expected in cases:
            with self.subTest(name):
                found = layout.faults("StoryHarbor level 7", figures, in_the_open=first)
                self.assertEqual(len(found), len(expected), found)
                for sentence, fragment in zip(found, expected):
                    self.assertTrue(sentence.startswith("StoryHarbor level 7: "), sentence)
                    self.assertIn(fragment, sentence)

    def test_low_cover_does_not_count(self):
        # Bollards beside the route are no cover; crates are.
        rows = ["bbbbbbbbbbbbbb",
                "b............b",
                "b............b",
                "b.b.b.b.b.b..b",
                "b@..........Eb",
                "b............b",
                "b............b",
                "bbbbbbbbbbbbbb"]
        m, start, posts = grid(rows)
        low = layout.measure(m, LEGEND, start, posts)
        m, start, posts = grid([r[:1] + r[1:-1].replace("b", "X") + r[-1:] for r in rows])
        high = layout.measure(m, LEGEND, start, posts)
        self.assertEqual(low["cover"], 0.0)
        self.assertGreater(high["cover"], layout.MIN_COVER)


class CoverPass(unittest.TestCase):
    def test_bare_yard_covered_without_closing_a_way(self):
        for seed in (1, 2, 3):
            with self.subTest(seed=seed):
                m, start, posts = grid(open_yard())
                floor = m.floor_count()
                maps.cover_routes(m, random.Random(seed), "Harbor", start, posts, set())
                figures = layout.measure(m, LEGEND, start, posts)
                self.assertEqual(layout.faults("yard", figures), [])
                reach = m.reachable(start)
                self.assertEqual(len(reach), m.floor_count(), "the floor was cut in two")
                self.assertLess(m.floor_count(), floor)
                for p in posts:
                    self.assertIn(p, reach)
                    self.assertTrue(all(m.floor(p[0] + dx, p[1] + dz) for dx in (-1, 0, 1) for dz in (-1, 0, 1)))

    def test_refusal_leaves_the_map_as_it_was(self):
        m, start, posts = grid(open_yard())
        before = m.rows()
        maps.cover_routes(m, random.Random(1), "Harbor", start, posts, set(), allowed=lambda _: False)
        self.assertEqual(m.rows(), before)
        self.assertEqual(m.scenery, [])


if __name__ == "__main__":
    unittest.main()
