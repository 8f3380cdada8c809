"""Where an AI fighter ends up when it acts on an arena's markers or walks off a ledge.

An AI fighter walks the way it faces and reacts to what it meets: at a "jump" marker it jumps
forward twice, at a "jump_fall" marker it either walks off or jumps once, at a "back" marker it
turns round, and anywhere else it simply walks on, off any ledge. This module flies those moves
over an arena's tiles, step by step as the physics does, and reports the ones that end in the
spikes, or on a ledge the fighter slides off into them.

The numbers come from the game's own sources, so that a change of the fighters' tuning shows
up here at once instead of leaving the arenas checked against old jumps.
"""

import json
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# name -> (source file, pattern whose first group is the number)
TUNING_SOURCES = {
    "speed_move": ("game/fighters/Character.h", r"float speedMove = ([\d.]+)f;"),
    "speed_in_air": ("game/fighters/Character.h", r"float speedMoveInAir = ([\d.]+)f;"),
    "jump_force": ("game/fighters/Character.h", r"float jumpForce = ([\d.]+)f;"),
    "jump_force2": ("game/fighters/Character.h", r"float jumpForce2 = ([\d.]+)f;"),
    "second_jump_below": ("game/fighters/Enemy.h", r"float secondJumpBelow = ([\d.]+)f;"),
    "scan_radius": ("game/fighters/Enemy.h", r"float scanRadius = ([\d.]+)f;"),
    "scan_ahead": ("game/scenes/FighterTemplates.cpp",
                   r"kObstacleCheckPoint\{-([\d.]+)f, [\d.]+f\}"),
    "gravity_scale": ("game/scenes/FighterTemplates.cpp", r"body\.SetGravityScale\(([\d.]+)f\);"),
    "body_width": ("game/scenes/FighterTemplates.cpp",
                   r"shape\.SetSize\(\{([\d.]+)f, [\d.]+f\}\);"),
    "body_height": ("game/scenes/FighterTemplates.cpp",
                    r"shape\.SetSize\(\{[\d.]+f, ([\d.]+)f\}\);"),
    "gravity": ("engine/physics/PhysicsWorld.h", r"Vec2 gravity\{0\.0f, -([\d.]+)f\};"),
    "step": ("engine/core/Time.h", r"float fixedDeltaTime = ([\d.]+)f;"),
}
RIG = "assets/rigs/fighter.json"
WIND_UP_ANIMATION = "jump_1"  # the jump's impulse waits for this animation to end

# Only a marker on the last cell before a ledge stops everyone who walks off it: a fighter
# may set off towards the ledge from anywhere behind it, also from beyond a marker further back.
MARKER_REACH = 1
# A fighter whose middle comes down nearer than this to a tile's edge tips over it: the
# physics' landing spot differs from this one by a little.
LANDING_MARGIN = 0.3
# How far below the lowest tile a flight counts as lost.
FALL_LIMIT = 8.0
MAX_FLIGHT_SECONDS = 4.0


class Tuning:
    """The numbers of TUNING_SOURCES as attributes, and the jump's wind-up from the rig."""

    def __init__(self, root=ROOT):
        texts = {}
        for name, (source, pattern) in TUNING_SOURCES.items():
            if source not in texts:
                with open(os.path.join(root, source), encoding="utf-8") as f:
                    texts[source] = f.read()
            found = re.search(pattern, texts[source])
            if not found:
                raise ValueError(f"{source} no longer says where '{name}' is set")
            setattr(self, name, float(found.group(1)))
        with open(os.path.join(root, RIG), encoding="utf-8") as f:
            self.wind_up = float(json.load(f)["animations"][WIND_UP_ANIMATION]["duration"])
        self.fall = self.gravity * self.gravity_scale


class Tiles:
    """The solid cells of an arena by what they do: {(x, y): tag}, y pointing up."""

    def __init__(self, solid):
        self.solid = solid
        self.bottom = min((y for _, y in solid), default=0)

    def overlapping(self, left, right, low, high):
        eps = 1e-6
        for x in range(_floor(left + eps), _floor(right - eps) + 1):
            for y in range(_floor(low + eps), _floor(high - eps) + 1):
                if (x, y) in self.solid:
                    yield (x, y)


def _floor(v):
    return int(v // 1)


class Flight:
    """One fighter's body through the air: the centre of its feet at (x, y)."""

    def __init__(self, tuning, tiles, x, y, direction):
        self.t, self.tiles = tuning, tiles
        self.x, self.y, self.dir = x, y, direction
        self.vx, self.vy = 0.0, 0.0
        self.half = tuning.body_width / 2
        self.airborne = False

    def hits(self, x, y):
        return list(self.tiles.overlapping(x - self.half, x + self.half, y, y + self.t.body_height))

    def step(self):
        """One physics step; returns the cells landed on, or None while in the air or still
        standing where it started."""
        dt = self.t.step
        self.vy -= self.t.fall * dt
        nx = self.x + self.vx * dt
        if not self.hits(nx, self.y):
            self.x = nx
        ny = self.y + self.vy * dt
        hit = self.hits(self.x, ny)
        if not hit:
            self.y = ny
            self.airborne = True
            return None
        if self.vy > 0:  # head against a ceiling: the rise ends there
            self.vy = 0.0
            return None
        self.vy = 0.0
        self.y = max(y for _, y in hit) + 1
        return hit if self.airborne else None

    def fly(self, moves):
        """Runs `moves`, a list of (seconds or None for "until landing", vx, vy or None)."""
        for seconds, vx, vy in moves:
            self.vx = vx * self.dir
            if vy is not None:
                self.vy = vy
            steps = round(seconds / self.t.step) if seconds is not None else None
            count = 0
            while steps is None or count < steps:
                count += 1
                landed = self.step()
                if landed is not None:
                    return landed
                lost = self.y < self.tiles.bottom - FALL_LIMIT
                if lost or count * self.t.step > MAX_FLIGHT_SECONDS:
                    return []
        return None


def double_jump(t):
    """The "jump" marker's move: wind-up, jump, a second wind-up in the air, second jump."""
    rise = (t.jump_force - t.second_jump_below) / t.fall
    return [(t.wind_up, 0.0, 0.0), (rise, t.speed_in_air, t.jump_force),
            (t.wind_up, 0.0, None), (None, t.speed_in_air, t.jump_force2)]


def single_jump(t):
    return [(t.wind_up, 0.0, 0.0), (None, t.speed_in_air, t.jump_force)]


def walk_off(t):
    return [(None, t.speed_move, None)]


def marker_starts(t, cell, direction):
    """Where the fighter's feet are when its look-ahead first meets the marker in `cell`, at the
    soonest and the latest of one step of walking."""
    reach = t.scan_ahead + t.scan_radius
    near = cell[0] - reach if direction > 0 else cell[0] + 1 + reach
    return [near, near - direction * t.speed_move * t.step]


def outcome(tuning, tiles, flight, landed, slides=1):
    """None when the fighter ends up standing in the arena, else how it dies."""
    if not landed:
        # Past every tile: what keeps fighters inside is the fence, not a marker.
        return None
    if any(tiles.solid[c] == "Die" for c in landed):
        return "lands in the spikes"
    below = _floor(flight.y) - 1
    held = [(_floor(flight.x + d), below) in tiles.solid
            for d in (-LANDING_MARGIN, LANDING_MARGIN)]
    if all(held) or slides == 0:
        return None
    # Only the rim of a tile holds it: it slides off the side that has nothing under it.
    side = -1 if not held[0] else 1
    support = _floor(flight.x + side * LANDING_MARGIN) - side
    edge = support + (1 if side > 0 else 0)
    slide = Flight(tuning, tiles, edge + side * (flight.half + 0.01), flight.y, side)
    verdict = outcome(tuning, tiles, slide, slide.fly([(None, 0.0, None)]), slides - 1)
    return f"comes down on a ledge and slides off: {verdict}" if verdict else None


def walk_to_the_edge(tiles, x, y, direction):
    """The x where a fighter walking from column x on the ground at height y leaves the ground,
    or None when a step or a wall comes first."""
    while True:
        ahead = x + direction
        if (ahead, y) in tiles.solid or (ahead, y + 1) in tiles.solid:
            return None
        if (ahead, y - 1) not in tiles.solid:
            return ahead if direction > 0 else x
        x = ahead


class MarkerCheck:
    """Flies every reaction to every marker, and every walk off a ledge, over one arena."""

    NAMES = {1: "right", -1: "left"}

    def __init__(self, tuning, solid, markers, box=None):
        self.t = tuning
        self.tiles = Tiles(solid)
        self.markers = markers  # {(x, y): "jump" | "jump_fall" | "back"}
        self.box = box  # ((x0, y0), (x1, y1)): where play happens; the fence tops lie outside

    def in_play(self, x, y):
        if self.box is None:
            return True
        (x0, y0), (x1, y1) = self.box
        return x0 <= x < x1 and y0 <= y < y1

    def walkable(self, x, y):
        solid = self.tiles.solid
        return (x, y - 1) in solid and (x, y) not in solid and (x, y + 1) not in solid

    def fly(self, x, y, direction, moves):
        flight = Flight(self.t, self.tiles, x, y, direction)
        return outcome(self.t, self.tiles, flight, flight.fly(moves))

    def walk_off(self, column, y, direction):
        edge = walk_to_the_edge(self.tiles, column, y, direction)
        if edge is None:
            return None
        return self.fly(edge, y, direction, walk_off(self.t))

    def faults(self):
        found = []
        for (x, y), kind in sorted(self.markers.items()):
            if kind == "back" or (x, y - 1) not in self.tiles.solid:
                continue
            for direction in (1, -1):
                if not self.walkable(x - direction, y):
                    continue
                where = f"{kind} marker at x {x}, y {y}, walking {self.NAMES[direction]}"
                verdicts = []
                for start in marker_starts(self.t, (x, y), direction):
                    if kind == "jump":
                        verdicts.append(self.fly(start, y, direction, double_jump(self.t)))
                    else:
                        verdicts.append(self.fly(start, y, direction, single_jump(self.t)))
                if kind == "jump_fall":
                    verdicts.append(self.walk_off(x, y, direction))
                verdict = next((v for v in verdicts if v), None)
                if verdict:
                    found.append(f"{where}: {verdict}")
        found.extend(self.open_ledges())
        return found

    def open_ledges(self):
        """Ledges over the spikes that an AI fighter walks off with no marker to stop it."""
        found = []
        for (x, top), tag in sorted(self.tiles.solid.items()):
            y = top + 1
            # Nobody walks along the top of a wall: the AI turns back at it and no one climbs it.
            if tag == "Wall" or not self.walkable(x, y) or not self.in_play(x, y):
                continue
            for direction in (1, -1):
                ahead = x + direction
                if (ahead, y - 1) in self.tiles.solid or (ahead, y) in self.tiles.solid:
                    continue
                if any((x - k * direction, y) in self.markers for k in range(MARKER_REACH)):
                    continue
                verdict = self.walk_off(x, y, direction)
                if verdict:
                    found.append(f"ledge at x {x}, y {y}, walking {self.NAMES[direction]} "
                                 f"with no marker: {verdict}")
        return found

    def spawn_jumps(self, spawns):
        """Spawn columns from which a fighter's first jump ends in the spikes. An AI fighter
        dropped into a match jumps at once for the weapon that hangs above the arena, forward
        whichever way it faces."""
        found = []
        for column, y in sorted(spawns.items()):
            for direction in (1, -1):
                verdict = self.fly(column, y + 1, direction, double_jump(self.t))
                if verdict:
                    found.append(f"a fighter dropped on spawn column {column} that jumps "
                                 f"{self.NAMES[direction]} at once {verdict}")
                    break
        return found
