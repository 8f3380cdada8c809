#!/usr/bin/env python3
"""Tests of the arena checker on maps small enough to work out by hand."""

import base64
import json
import os
import struct
import tempfile
import unittest
import zlib

import check_arenas
import marker_jumps

TAGS = {"#": "Ground", "^": "Die", "|": "Wall"}
MARKERS = {"J": "jump", "F": "jump_fall", "B": "back"}


def moves(rows):
    """A MarkerCheck over a drawing, top row first, the bottom row at y = 0; x = 0 is the
    drawing's first column."""
    solid, markers = {}, {}
    for i, row in enumerate(rows):
        y = len(rows) - 1 - i
        for x, ch in enumerate(row):
            if ch in TAGS:
                solid[(x, y)] = TAGS[ch]
            elif ch in MARKERS:
                markers[(x, y)] = MARKERS[ch]
    return marker_jumps.MarkerCheck(check_arenas.tuning(), solid, markers)


def layer(name, rows, tag=None, x0=0, y0=0):
    """A fixed-size tile layer from text rows, top row first; any letter is tile 1."""
    data = [0 if ch == "." else 1 for row in rows for ch in row]
    out = {"name": name, "type": "tilelayer", "width": len(rows[0]), "height": len(rows),
           "x": x0, "y": y0, "data": data}
    if tag:
        out["properties"] = [{"name": "collider", "type": "bool", "value": True},
                             {"name": "tag", "type": "string", "value": tag}]
    return out


def point(name, x, y=0, parent=None):
    obj = {"name": name, "x": x * 64, "y": -y * 64, "point": True}
    if parent:
        obj["properties"] = [{"name": "parent", "type": "string", "value": parent}]
    return obj


def spawn_range(low, high, reversed_children=False):
    children = [point("Left", low, 0, "CharGenPoint"), point("Right", high, 0, "CharGenPoint")]
    if reversed_children:
        children.reverse()
    return {"name": "Points", "type": "objectgroup",
            "objects": [point("CharGenPoint", 0)] + children}


class CheckerTest(unittest.TestCase):
    def arena(self, *layers):
        doc = {"type": "map", "tilewidth": 64, "tileheight": 64, "layers": list(layers),
               "tilesets": [{"firstgid": 1, "tiles": [{"id": 0, "properties": [
                   {"name": "name", "type": "string", "value": "back"}]}]}]}
        folder = tempfile.mkdtemp()
        path = os.path.join(folder, "map.tmj")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f)
        self.addCleanup(lambda: (os.remove(path), os.rmdir(folder)))
        return check_arenas.Arena(path)

    def test_spawn_rule(self):
        # Each case: ground rows (top first, the bottom row is Tiled row 0, so grid y = -1 at the
        # bottom), damage rows, and the expected {column: y of the highest ground cell}.
        cases = [
            ("of two neighbours on the lowest row the left one wins",
             ["#.##.#"], None, {2: -1}),
            ("a column two cells high spawns on its upper cell",
             ["..#...", "######"], None, {2: 0, 4: -1}),
            ("a damage column neither spawns nor blocks its neighbours",
             ["#######"], ["..~...."], {3: -1, 5: -1}),
            ("rows go from the bottom up: a higher cell loses to its lower neighbour",
             ["#....", ".##.#"], None, {1: -1}),
        ]
        for what, ground, damage, expected in cases:
            with self.subTest(what):
                height = len(ground)
                layers = [layer("Ground", ground, "Ground", y0=1 - height)]
                if damage:
                    layers.append(layer("DamageOverTime", damage, "DamageOverTime", y0=0))
                self.assertEqual(self.arena(*layers).spawn_columns(), expected)

    def test_spawn_range_bounds_are_strict_and_ordered(self):
        ground = layer("Ground", ["#########"], "Ground")
        self.assertEqual(sorted(self.arena(ground, spawn_range(2, 6)).spawn_columns()), [4])
        self.assertEqual(sorted(self.arena(ground, spawn_range(6, 1.5, True)).spawn_columns()),
                         [2, 4])
        lone_child = {"name": "Points", "type": "objectgroup",
                      "objects": [point("CharGenPoint", 0), point("Left", 5, 0, "CharGenPoint")]}
        self.assertEqual(sorted(self.arena(ground, lone_child).spawn_columns()), [2, 4, 6])

    def test_infinite_map_with_compressed_chunks_reads_like_csv(self):
        gids = [0] * 16 * 15 + [1] * 16  # one full row, the chunk's bottom row
        chunk = {"x": -16, "y": -15, "width": 16, "height": 16,
                 "data": base64.b64encode(zlib.compress(struct.pack("<256I", *gids))).decode()}
        ground = {"name": "Ground", "type": "tilelayer", "encoding": "base64",
                  "compression": "zlib", "chunks": [chunk]}
        spawns = self.arena(ground).spawn_columns()
        self.assertEqual(sorted(spawns), list(range(-14, -1, 2)))
        self.assertEqual(set(spawns.values()), {-1})

    def test_fighters_dropped_at_a_ledge_or_into_a_tile_are_reported(self):
        ground = layer("Ground", ["...#.", "#.###"], "Ground", y0=-1)
        # Column 2 starts after a gap; column 4's neighbour rises into the fighter's body.
        ledges, cramped = self.arena(ground, spawn_range(-1, 9)).bad_drops({2: -1, 4: -1})
        self.assertEqual((ledges, cramped), ([2], [4]))

    def test_four_columns_near_the_middle_are_required(self):
        wide = layer("Ground", ["#" * 21], "Ground", x0=-10)
        narrow_middle = layer("Ground", ["#" * 9 + "." * 5 + "#" * 7], "Ground", x0=-10)
        camera = {"name": "Camera", "type": "objectgroup",
                  "objects": [point("CameraMin", -14, -3), point("CameraMax", 14, 10)]}
        faults, _ = check_arenas.check_arena(self.arena(wide, camera))
        self.assertEqual(faults, [])
        faults, _ = check_arenas.check_arena(self.arena(narrow_middle, camera))
        self.assertIn("3 spawn columns in -4..4, needs 4", faults)



class AiMovesTest(unittest.TestCase):
    def test_marker_jumps_and_open_ledges(self):
        # Each case: the drawing and the start of every fault expected, in order.
        cases = [
            ("a two-cell pit is cleared from a jump marker on its last cell",
             ["|.......J..J.......|", "#########..#########", "#########^^#########"], []),
            ("a three-cell pit is just beyond the jump",
             ["|.......J...J.......|", "#########...#########", "#########^^^#########"],
             ["jump marker at x 8, y 2, walking right", "jump marker at x 12, y 2, walking left"]),
            ("a shelf right above the marker stops the rise over the pit",
             ["|......=====........|", "|...................|", "|.......J..J........|",
              "#########..#########", "#########^^#########"],
             ["jump marker at x 8, y 2, walking right"]),
            ("the drop off a shelf end marked jump_fall lands in the spikes",
             ["|.....F.....|", "|######.....|", "|...........|", "|...........|",
              "#######^^^^^#"],
             ["jump_fall marker at x 6, y 4, walking right"]),
            ("pit edges without a marker are open, one with a back marker on its last cell is not",
             ["|..........B...|", "#####..#####....", "#####..#####....", "#####..#####....",
              "#####^^#####^^^^"],
             ["ledge at x 4, y 4, walking right", "ledge at x 7, y 4, walking left"]),
        ]
        for what, rows, expected in cases:
            with self.subTest(what):
                faults = moves([r.replace("=", "#") for r in rows]).faults()
                self.assertEqual(len(faults), len(expected), faults)
                for fault, start in zip(faults, expected):
                    self.assertTrue(fault.startswith(start), fault)

    def test_a_spawn_column_a_jump_away_from_a_pit_is_reported(self):
        check = moves(["|...............|", "######..########", "######^^########"])
        faults = check.spawn_jumps({4: 1, 11: 1})
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("spawn column 11 that jumps left", faults[0])


if __name__ == "__main__":
    unittest.main()
