#!/usr/bin/env python3
"""Checks that arena maps give the match enough places to drop its fighters.

Run: python3 tools/check_arenas/check_arenas.py [MAP.tmj ...]
Without arguments it checks assets/Mapnew/Map1..Map19 without 6.

This reads the Tiled file on its own and works the spawn columns out from the tiles, without
the game's code, so a fault in either shows up as a disagreement with `velkarn --describe-map`.
An arena passes when the scan leaves at least four spawn columns and at least four of them lie
in the player's range -4..4: the three AI fighters take three columns at random before the
player draws from that range, so with four there is always one left for the player.
"""

import base64
import gzip
import json
import os
import sys
import zlib

from marker_jumps import MarkerCheck, Tuning

HERE = os.path.dirname(os.path.abspath(__file__))
MAP_FOLDER = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "Mapnew"))
ARENA_NUMBERS = [n for n in range(1, 20) if n != 6]

FIGHTERS = 4
PLAYER_RANGE = (-4, 4)
DEFAULT_SPAWN_RANGE = (-100.0, 100.0)
# The match view: 12 units high at 16:9 on every screen (wider phones get bars).
VIEW_SIZE = (12.0 * 16 / 9, 12.0)
GID_MASK = 0x0FFFFFFF


class MapError(Exception):
    pass


_tuning = None


def tuning():
    """The fighters' jump numbers, read once from the game's sources."""
    global _tuning
    if _tuning is None:
        _tuning = Tuning()
    return _tuning


def decode(block, layer):
    data = block.get("data")
    encoding = layer.get("encoding", "csv")
    if isinstance(data, list):
        return [gid & GID_MASK for gid in data]
    if encoding != "base64" or not isinstance(data, str):
        raise MapError(f"layer '{layer.get('name')}' has tile data I cannot read")
    raw = base64.b64decode(data)
    compression = layer.get("compression", "")
    if compression == "zlib":
        raw = zlib.decompress(raw)
    elif compression == "gzip":
        raw = gzip.decompress(raw)
    elif compression:
        raise MapError(f"layer '{layer.get('name')}' uses {compression} compression")
    gids = [int.from_bytes(raw[i:i + 4], "little") for i in range(0, len(raw), 4)]
    return [gid & GID_MASK for gid in gids]


def tile_cells(layer):
    """Tiled (column, row) of every cell that holds a tile; rows count downwards."""
    blocks = layer["chunks"] if "chunks" in layer else [layer]
    cells = []
    for block in blocks:
        x0, y0 = block.get("x", 0), block.get("y", 0)
        width = block["width"]
        for i, gid in enumerate(decode(block, layer)):
            if gid:
                cells.append(((x0 + i % width, y0 + i // width), gid))
    return cells


def flatten(layers):
    for layer in layers:
        if layer.get("type") == "group":
            yield from flatten(layer.get("layers", []))
        else:
            yield layer


def prop(owner, name, fallback=None):
    for p in owner.get("properties", []):
        if p.get("name") == name:
            return p.get("value")
    return fallback


def tile_names(doc, path):
    """gid -> tile name, from the tilesets the map uses."""
    names = {}
    for ref in doc.get("tilesets", []):
        first = ref["firstgid"]
        tileset = ref
        if "source" in ref:
            with open(os.path.join(os.path.dirname(path), ref["source"]), encoding="utf-8") as f:
                tileset = json.load(f)
        for tile in tileset.get("tiles", []):
            names[first + tile["id"]] = prop(tile, "name", "")
    return names


class Arena:
    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        self.tile_w, self.tile_h = doc["tilewidth"], doc["tileheight"]
        self.names = tile_names(doc, path)
        layers = list(flatten(doc["layers"]))
        self.tile_layers = {l["name"]: l for l in layers if l.get("type") == "tilelayer"}
        self.objects = [o for l in layers if l.get("type") == "objectgroup"
                        for o in l.get("objects", [])]

    def grid_cells(self, layer_name):
        """Grid cells of a layer: x is the Tiled column, y = -row - 1 points upwards."""
        layer = self.tile_layers.get(layer_name)
        if layer is None:
            return []
        return [((col, -row - 1), gid) for (col, row), gid in tile_cells(layer)]

    def world(self, obj):
        return obj["x"] / self.tile_w, -obj["y"] / self.tile_h

    def named(self, name):
        return next((o for o in self.objects if o.get("name") == name), None)

    def children(self, name):
        return [o for o in self.objects if prop(o, "parent") == name]

    def spawn_range(self):
        kids = self.children("CharGenPoint")
        if self.named("CharGenPoint") is None or len(kids) < 2:
            return DEFAULT_SPAWN_RANGE
        a, b = self.world(kids[0])[0], self.world(kids[1])[0]
        return min(a, b), max(a, b)

    def spawn_columns(self):
        damage = {x for (x, _), _ in self.grid_cells("DamageOverTime")}
        ground = sorted(((y, x) for (x, y), _ in self.grid_cells("Ground") if x not in damage))
        if not ground:
            return {}
        low, high = self.spawn_range()
        accepted, spawns = set(), {}
        for y, c in ground:
            if any(abs(c - a) < 2 and a != c for a in accepted):
                continue
            accepted.add(c)
            if low < c < high and (c not in spawns or y > spawns[c]):
                spawns[c] = y
        columns = [c for _, c in ground]
        for edge in (min(columns), max(columns)):
            spawns.pop(edge, None)
        return spawns

    def standing_cells(self):
        """Cells a fighter can stand on: solid tiles of a ground or wall layer."""
        return {cell for name, layer in self.tile_layers.items()
                if prop(layer, "collider", False) and prop(layer, "tag") in ("Ground", "Wall")
                for cell, _ in self.grid_cells(name)}

    def solid_cells(self):
        return {cell for name, layer in self.tile_layers.items()
                if prop(layer, "collider", False) for cell, _ in self.grid_cells(name)}

    def bad_drops(self, spawns):
        """Spawn columns where the dropped fighter would not stand on firm ground.

        A fighter is dropped at its column's left edge, two units above the highest ground cell,
        so it needs ground under its left half and room for its body in both columns."""
        standing, solid = self.standing_cells(), self.solid_cells()
        ledges = [c for c, y in spawns.items() if (c - 1, y) not in standing]
        cramped = [c for c, y in spawns.items()
                   if any((x, y + dy) in solid for x in (c - 1, c) for dy in (1, 2))]
        return ledges, cramped

    def camera_limits(self):
        lo, hi = self.named("CameraMin"), self.named("CameraMax")
        if lo is None or hi is None:
            return None
        return self.world(lo), self.world(hi)

    def markers(self):
        """{grid cell: tile name} of the AI markers."""
        layer = "Jump" if "Jump" in self.tile_layers else "jump"
        return {cell: self.names.get(gid, "") for cell, gid in self.grid_cells(layer)}

    def marker_counts(self):
        counts = {}
        for name in self.markers().values():
            counts[name] = counts.get(name, 0) + 1
        return counts

    def solid_tags(self):
        """{grid cell: tag} of every solid tile; the outer "Collider" fence blocks, not kills."""
        solid = {}
        for name, layer in self.tile_layers.items():
            if not prop(layer, "collider", False):
                continue
            tag = prop(layer, "tag", "")
            if name == "Collider" and tag == "Die":
                tag = "Wall"
            for cell, _ in self.grid_cells(name):
                # A killing tile decides what touching the cell does.
                if solid.get(cell) != "Die":
                    solid[cell] = tag
        return solid


def check_arena(arena):
    """Returns (faults, summary line) for one map."""
    spawns = arena.spawn_columns()
    in_range = [c for c in spawns if PLAYER_RANGE[0] <= c <= PLAYER_RANGE[1]]
    faults = []
    if len(spawns) < FIGHTERS:
        faults.append(f"{len(spawns)} spawn columns, needs {FIGHTERS}")
    if len(in_range) < FIGHTERS:
        faults.append(f"{len(in_range)} spawn columns in -4..4, needs {FIGHTERS}")
    limits = arena.camera_limits()
    ledges, cramped = arena.bad_drops(spawns)
    if ledges:
        faults.append(f"spawn columns {sorted(ledges)} drop the fighter on a ledge")
    if cramped:
        faults.append(f"spawn columns {sorted(cramped)} drop the fighter into a solid tile")
    if limits is None:
        faults.append("no CameraMin/CameraMax points")
    else:
        (x0, y0), (x1, y1) = limits
        if x1 - x0 < VIEW_SIZE[0] or y1 - y0 < VIEW_SIZE[1]:
            faults.append(f"camera limits {x1 - x0:g} x {y1 - y0:g} are smaller than the view")
    moves = MarkerCheck(tuning(), arena.solid_tags(), arena.markers(), limits)
    faults.extend(moves.faults())
    faults.extend(moves.spawn_jumps(spawns))
    summary = (f"spawn columns {sorted(spawns)}, in -4..4: {sorted(in_range)}, "
               f"markers {arena.marker_counts()}")
    return faults, summary


def main():
    paths = sys.argv[1:] or [os.path.join(MAP_FOLDER, f"Map{n}.tmj") for n in ARENA_NUMBERS]
    failed = 0
    for path in paths:
        name = os.path.basename(path)
        try:
            faults, summary = check_arena(Arena(path))
        except (OSError, ValueError, KeyError, MapError) as e:
            faults, summary = [f"cannot be read: {e}"], ""
        if faults:
            failed += 1
            print(f"FAIL {name}: {'; '.join(faults)}  {summary}")
        else:
            print(f"ok   {name}: {summary}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
