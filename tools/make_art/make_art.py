#!/usr/bin/env python3
"""Builds every drawn asset of the game from the tables in this folder.

Run from anywhere: python3 tools/make_art/make_art.py [assets folder]
The output is committed, so the game and its build never need Python.
"""

import os
import sys

import fighter
import hats
import sprites
from shapes import sprite, write_json

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets")
    root = os.path.normpath(root)
    write_json(root, "rigs/fighter.json", fighter.build(), ("animations", "bones", "slots"))
    write_json(root, "rigs/hat.json", hats.build(), ("animations",))
    write_json(root, "rigs/bullet.json", hats.build_bullet(), ("animations",))
    for name, shapes in sprites.tiles().items():
        write_json(root, f"tiles/{name}.json", sprite(64, 64, shapes, 64), ("shapes",))
    for name, data in sprites.items().items():
        write_json(root, f"items/{name}.json", data, ("shapes",))
    for name, shapes in sprites.backdrops().items():
        write_json(root, f"backdrops/{name}.json", sprite(1280, 720, shapes, 64), ("shapes",))
    for name, shapes in sprites.country_flags().items():
        write_json(root, f"Flag/flag_{name}.json", sprite(60, 40, shapes, 64), ("shapes",))
    for name, data in sprites.team_flags().items():
        write_json(root, f"teams/{name}.json", data, ("shapes",))
    write_json(root, "effects/hit_spark.json", sprites.hit_spark(), ("shapes",))
    write_json(root, "effects/particles/hit_effect.json", sprites.HIT_EFFECT)
    write_json(root, "ui/theme.json", sprites.THEME)
    print(f"wrote the art into {root}")


if __name__ == "__main__":
    main()
