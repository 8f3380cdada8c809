#!/usr/bin/env python3
"""Builds the arena maps assets/Mapnew/Map{N}.tmj from the drawings in layouts/.

Run from anywhere: python3 tools/make_arenas/make_arenas.py [assets folder]
The output is committed and stays editable in Tiled; once an arena has been touched up in the
editor, stop regenerating it (or redraw its layout) so the edits are not overwritten.

A layout file holds a few "key: value" lines, a line "---", then the arena drawn as text, one
character per cell, the top row first:

    .  air                       #  ground (the surface gets the grass tile)
    =  floating platform         |  wall, tagged "Wall": the AI turns back at it
    %  bedrock: ground like "#", but on a layer the spawn scan does not read
    ~  lava: drains health       ^  spikes: kill at once (the bottom of the pits)
    J  AI marker "jump"          F  AI marker "jump_fall"      B  AI marker "back"
    R  where the first weapon lies (an air cell)

Fighters are dropped at the left edge of their spawn column, so a surface at a ledge, at the
foot of a step, next to lava or under a low ceiling would drop them half over the edge or into
a tile. The builder moves the ground below such a surface to the layer "Bedrock": it is just
as solid, but the spawn scan reads only "Ground", so the scan takes a column with firm ground
on both sides instead. "%" draws bedrock by hand.

Keys: "title" (a map property naming the arena), "origin" (the drawing's
column that becomes column 0, default the middle one), "spawn" (low and high x of the spawn
range, default half a cell inside the outermost ground columns). The drawing's bottom row
becomes grid row -2 and the whole drawing is the camera box. A hidden layer "Fence" adds a
wall just outside the box on both sides, higher than anyone jumps, so nobody leaves the arena
over its edges and falls for ever.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LAYOUTS = os.path.join(HERE, "layouts")

TILE_PIXELS = 64
CHUNK = 16  # Tiled's own chunk size for infinite maps
BOTTOM_ROW_Y = -2

# Tile ids in tilesets/arena.tsj; a gid is the id + 1.
GID = {"ground": 1, "ground_top": 2, "dirt": 3, "spikes": 4, "lava": 5,
       "jump": 6, "jump_fall": 7, "back": 8}

FENCE = "!"
# How far the fence rises above the camera box: more than any jump from the highest shelf.
FENCE_HEADROOM = 8

# Tile layers in drawing order: name, tag, the characters it takes, shown in the editor.
LAYERS = [
    ("Ground", "Ground", "#=", True),
    ("Bedrock", "Ground", "%", True),
    ("Wall", "Wall", "|", True),
    ("DamageOverTime", "DamageOverTime", "~", True),
    ("Die", "Die", "^", True),
    ("Fence", "Wall", FENCE, False),
    ("Jump", None, "JFB", True),
]
SOLID = "#=%|~^"
FOOTING = "#=%|"
MARKER_TILE = {"J": "jump", "F": "jump_fall", "B": "back"}


class Layout:
    def __init__(self, number, path):
        self.number = number
        with open(path, encoding="utf-8") as f:
            head, _, body = f.read().partition("\n---\n")
        self.keys = {}
        for line in head.splitlines():
            if line.strip() and not line.startswith("#"):
                key, _, value = line.partition(":")
                self.keys[key.strip()] = value.strip()
        rows = [r.rstrip() for r in body.splitlines() if r.strip()]
        self.width = max(len(r) for r in rows)
        self.rows = [r.ljust(self.width, ".") for r in rows]
        self.height = len(self.rows)
        self.origin = int(self.keys.get("origin", self.width // 2))
        bad = {ch for r in self.rows for ch in r} - set(".#=%|~^JFBR")
        if bad:
            raise SystemExit(f"{path}: unknown characters {sorted(bad)}")

    def cells(self):
        """(grid x, grid y, character) of every drawn cell."""
        for i, row in enumerate(self.rows):
            y = BOTTOM_ROW_Y + (self.height - 1 - i)
            for j, ch in enumerate(row):
                yield j - self.origin, y, ch

    def at(self, x, y):
        i = BOTTOM_ROW_Y + self.height - 1 - y
        j = x + self.origin
        if 0 <= i < self.height and 0 <= j < self.width:
            return self.rows[i][j]
        return "."

    def firm_drop(self, x, y):
        """Whether a fighter dropped at the left edge of ground cell (x, y) lands standing:
        footing under its left half, and room for its body in both columns."""
        room = all(self.at(cx, y + dy) not in SOLID for cx in (x - 1, x) for dy in (1, 2))
        return self.at(x - 1, y) in FOOTING and room

    def bedrock_cells(self):
        """Ground moved to the Bedrock layer: every run of ground whose top cell would not
        carry a fighter dropped on it."""
        moved = set()
        for x, y, ch in self.cells():
            # The top of every run of ground counts, also one under a wall or lava.
            if ch not in "#=" or self.at(x, y + 1) in "#=%" or self.firm_drop(x, y):
                continue
            while self.at(x, y) in "#=":
                moved.add((x, y))
                y -= 1
        return moved

    def built_cells(self):
        """Every cell the map file holds: the drawing with its bedrock, and the fence, a wall
        just outside the camera box on both sides that keeps fighters from leaving the arena
        over its edges."""
        bedrock = self.bedrock_cells()
        for x, y, ch in self.cells():
            yield x, y, "%" if (x, y) in bedrock else ch
        top = BOTTOM_ROW_Y + self.height + FENCE_HEADROOM
        for x in (-self.origin - 1, self.width - self.origin):
            for y in range(BOTTOM_ROW_Y, top):
                yield x, y, FENCE

    def spawn_range(self):
        if "spawn" in self.keys:
            low, high = (float(v) for v in self.keys["spawn"].split())
            return low, high
        columns = [x for x, _, ch in self.cells() if ch in "#=%"]
        return min(columns) + 0.5, max(columns) - 0.5


def tile_for(layout, x, y, ch):
    if ch in MARKER_TILE:
        return MARKER_TILE[ch]
    if ch in "|" + FENCE:
        return "dirt"
    if ch == "~":
        return "lava"
    if ch == "^":
        return "spikes"
    return "ground" if layout.at(x, y + 1) in "#=%~" else "ground_top"


def chunks(cells):
    """Tiled chunks of one layer from {(tiled column, tiled row): gid}."""
    origins = sorted({(c // CHUNK * CHUNK, r // CHUNK * CHUNK) for c, r in cells},
                     key=lambda o: (o[1], o[0]))
    out = []
    for cx, cy in origins:
        data = [cells.get((cx + i % CHUNK, cy + i // CHUNK), 0) for i in range(CHUNK * CHUNK)]
        out.append({"data": data, "height": CHUNK, "width": CHUNK, "x": cx, "y": cy})
    return out


def properties(*entries):
    return [{"name": n, "type": t, "value": v} for n, t, v in entries]


def tile_layer(layout, index, name, tag, chars, visible):
    cells = {(x, -y - 1): GID[tile_for(layout, x, y, ch)]
             for x, y, ch in layout.built_cells() if ch in chars}
    layer = {"chunks": chunks(cells), "height": 0, "id": index + 1, "name": name, "opacity": 1}
    if tag:
        layer["properties"] = properties(("collider", "bool", True), ("layer", "string", "Ground"),
                                         ("tag", "string", tag))
    layer.update({"startx": 0, "starty": 0, "type": "tilelayer", "visible": visible, "width": 0,
                  "x": 0, "y": 0})
    if layer["chunks"]:
        xs = [c["x"] for c in layer["chunks"]]
        ys = [c["y"] for c in layer["chunks"]]
        layer.update({"startx": min(xs), "starty": min(ys),
                      "width": max(xs) + CHUNK - min(xs), "height": max(ys) + CHUNK - min(ys)})
    return layer


def point(ident, name, x, y, parent=None):
    """A point object at world (x, y)."""
    obj = {"height": 0, "id": ident, "name": name, "point": True}
    if parent:
        obj["properties"] = properties(("parent", "string", parent))
    obj.update({"rotation": 0, "type": "", "visible": True, "width": 0,
                "x": round(x * TILE_PIXELS, 3), "y": round(-y * TILE_PIXELS, 3)})
    return obj


def points(layout):
    low, high = layout.spawn_range()
    floor = BOTTOM_ROW_Y + 2
    left = -layout.origin
    bottom = BOTTOM_ROW_Y
    objects = [
        point(1, "CharGenPoint", 0, floor),
        point(2, "Left", low, floor, "CharGenPoint"),
        point(3, "Right", high, floor, "CharGenPoint"),
        point(4, "CameraMin", left, bottom),
        point(5, "CameraMax", left + layout.width, bottom + layout.height),
    ]
    rewards = [(x, y) for x, y, ch in layout.cells() if ch == "R"]
    if rewards:
        x, y = rewards[0]
        objects.append(point(6, "AdReward", x + 0.5, y + 0.5))
    return {"draworder": "topdown", "id": len(LAYERS) + 1, "name": "Points",
            "objects": objects, "opacity": 1, "type": "objectgroup", "visible": True,
            "x": 0, "y": 0}


def build(layout):
    layers = [tile_layer(layout, i, *layer) for i, layer in enumerate(LAYERS)]
    layers.append(points(layout))
    doc = {
        "compressionlevel": -1,
        "height": layout.height,
        "infinite": True,
        "layers": layers,
        "nextlayerid": len(layers) + 1,
        "nextobjectid": max(o["id"] for o in layers[-1]["objects"]) + 1,
        "orientation": "orthogonal",
        "properties": properties(("title", "string", layout.keys.get("title", ""))),
        "renderorder": "right-down",
        "tiledversion": "1.8.2",
        "tileheight": TILE_PIXELS,
        "tilesets": [{"firstgid": 1, "source": "../tilesets/arena.tsj"}],
        "tilewidth": TILE_PIXELS,
        "type": "map",
        "version": "1.8",
        "width": layout.width,
    }
    return doc


def dump(doc):
    """Tiled's layout of a map file: indented, with each chunk's data on rows of 16."""
    blocks = []

    def stash(node):
        if isinstance(node, dict):
            for key, value in node.items():
                if key == "data":
                    blocks.append(value)
                    node[key] = f"@DATA{len(blocks) - 1}@"
                else:
                    stash(value)
        elif isinstance(node, list):
            for item in node:
                stash(item)

    stash(doc)
    text = json.dumps(doc, indent=1)
    for i, data in enumerate(blocks):
        rows = [", ".join(str(g) for g in data[r:r + CHUNK]) for r in range(0, len(data), CHUNK)]
        text = text.replace(f'"@DATA{i}@"', "[" + ",\n  ".join(rows) + "]")
    return text + "\n"


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets")
    folder = os.path.join(os.path.normpath(root), "Mapnew")
    for name in sorted(os.listdir(LAYOUTS)):
        if not name.endswith(".txt"):
            continue
        number = int(name[len("Map"):-len(".txt")])
        layout = Layout(number, os.path.join(LAYOUTS, name))
        with open(os.path.join(folder, f"Map{number}.tmj"), "w", encoding="utf-8") as f:
            f.write(dump(build(layout)))
    print(f"wrote the arenas into {folder}")


if __name__ == "__main__":
    main()
