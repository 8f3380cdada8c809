"""Sprite files: tiles, pickups, sky backdrops, flags, the hit spark and the interface theme.

Sprite coordinates are pixels with the origin at the upper-left and y pointing down.
"""

import math
import random

from shapes import (arc_points, circle, ellipse, gradient, line, polygon, rect, shade, sprite,
                    star_points, stripes)

O = "#161320"

# ---------------------------------------------------------------- tiles (64 x 64, 64 px/unit)


def _soil(base, light, dark, seed):
    rnd = random.Random(seed)
    shapes = [rect(0, 0, 64, 64, base)]
    for _ in range(7):
        x, y = rnd.uniform(6, 58), rnd.uniform(6, 58)
        shapes.append(ellipse(x, y, rnd.uniform(4, 8), rnd.uniform(3, 5),
                              rnd.choice([light, dark])))
    shapes.append(rect(0, 60, 64, 4, shade(base, 0.8)))
    return shapes


def tiles():
    ground = _soil("#7a5234", "#8e6442", "#5e3e26", 1) + [
        rect(4, 20, 22, 14, "#8d8a94", "#5d5a66", 2, radius=5),
        rect(36, 40, 20, 12, "#8d8a94", "#5d5a66", 2, radius=5)]
    top = _soil("#7a5234", "#8e6442", "#5e3e26", 2)
    blades = [(0, 22)]
    for i in range(9):
        blades += [(i * 8 + 4, 26 if i % 2 else 24), (i * 8 + 8, 16 + (i % 3) * 2)]
    top += [rect(0, 0, 64, 20, "#4caf50"), polygon([(0, 0), (64, 0), (64, 22)] + blades[::-1],
                                                    "#4caf50"),
            rect(0, 0, 64, 6, "#7fd86a"), line([(6, 10), (14, 9)], 2, "#9be584"),
            line([(34, 12), (44, 11)], 2, "#9be584")]
    dirt = _soil("#a0724a", "#b88a5c", "#84583a", 3) + [
        circle(14, 46, 3, "#6d6670"), circle(48, 18, 2.5, "#6d6670")]
    spikes = [rect(0, 48, 64, 16, "#3c3a46", O, 2)]
    for i in range(4):
        x = i * 16
        spikes += [polygon([(x + 1, 50), (x + 8, 6), (x + 15, 50)], "#c9ced8", O, 2),
                   polygon([(x + 8, 6), (x + 5.5, 22), (x + 10.5, 22)], "#d8203a"),
                   line([(x + 8, 12), (x + 6, 46)], 1.5, "#ffffff")]
    spikes += [rect(0, 56, 64, 3, "#d8203a")]
    lava = [gradient(0, 0, 64, 64, "#ffd23f", "#d8200a"),
            polygon([(0, 10), (10, 6), (22, 12), (34, 5), (46, 11), (58, 6), (64, 9), (64, 0),
                     (0, 0)], "#ff7a1a"),
            circle(14, 30, 6, "#fff27a", "#ff9f1a", 2), circle(44, 44, 4, "#fff27a"),
            circle(36, 22, 3, "#fff27a"), ellipse(22, 52, 8, 3, "#9e1400"),
            ellipse(52, 28, 6, 2.5, "#9e1400")]
    arrow_up = polygon([(32, 8), (52, 30), (40, 30), (40, 54), (24, 54), (24, 30), (12, 30)],
                       "#ffffffd0", O, 2)
    back = [polygon([(6, 32), (24, 14), (24, 26), (40, 26), (40, 14), (58, 32), (40, 50),
                     (40, 38), (24, 38), (24, 50)], "#ffffffd0", O, 2)]

    def marker(color):
        return [rect(2, 2, 60, 60, color + "90", color, 3, radius=6)]

    return {
        "ground": ground, "ground_top": top, "dirt": dirt, "spikes": spikes, "lava": lava,
        "jump": marker("#2fb36b") + [arrow_up],
        "jump_fall": marker("#ff9f1a") + [
            line([(12, 54), (18, 26), (32, 14), (46, 26), (50, 38)], 7, O),
            line([(12, 54), (18, 26), (32, 14), (46, 26), (50, 38)], 4, "#ffffffd0"),
            polygon([(40, 38), (60, 38), (50, 56)], "#ffffffd0", O, 2)],
        "back": marker("#2f7bff") + back,
    }


# ---------------------------------------------------------------- pickups


def _sword_icon(blade, guard, grip, s):
    # Drawn on a 64 px canvas and scaled by s; blade pointing up-right.
    def p(pts):
        return [(x * s, y * s) for x, y in pts]
    return [polygon(p([(17, 37), (45, 5), (59, 1), (55, 15), (27, 47)]), blade, O, 2.5 * s),
            line(p([(24, 40), (48, 12)]), 2 * s, shade(blade, 1.4)),
            line(p([(14, 34), (30, 50)]), 6 * s, guard),
            line(p([(18, 46), (10, 54)]), 6 * s, grip),
            circle(8 * s, 56 * s, 4 * s, guard, O, 1.5 * s)]


def _gun_icon(body, dark, tip, s):
    def r(x, y, w, h, fill, rad=2):
        return rect(x * s, y * s, w * s, h * s, fill, O, 2.5 * s, radius=rad * s)
    return [r(8, 20, 42, 16, body, 4), r(44, 22, 12, 12, tip, 2), r(14, 34, 12, 20, dark, 3),
            rect(12 * s, 23 * s, 30 * s, 4 * s, shade(body, 1.35), radius=2 * s)]


def _glove_icon(main, shadow, cuff, s):
    # A boxing glove seen from the side: the fist, the thumb folded over it, the laced cuff.
    return [rect(14 * s, 8 * s, 40 * s, 36 * s, main, O, 2.5 * s, radius=16 * s),
            ellipse(44 * s, 28 * s, 8 * s, 12 * s, shadow),
            ellipse(22 * s, 32 * s, 12 * s, 8 * s, main, O, 2.5 * s),
            rect(18 * s, 42 * s, 30 * s, 16 * s, cuff, O, 2.5 * s, radius=3 * s),
            line([(24 * s, 48 * s), (42 * s, 48 * s)], 2.5 * s, "#ffffff"),
            line([(22 * s, 16 * s), (32 * s, 12 * s)], 3 * s, "#ffffff")]


def _apple(body, leaf, shine):
    return [circle(24, 36, 18, body, O, 2.5), circle(40, 36, 18, body, O, 2.5),
            ellipse(32, 38, 20, 17, body),
            line([(32, 20), (34, 8)], 3.5, "#6b4426"),
            polygon([(35, 14), (48, 6), (52, 12), (40, 18)], leaf, O, 2),
            ellipse(22, 30, 4, 7, shine)]


def items():
    """Sky drops (kind 1, 64 px drawn at 128 px/unit) and the reward-point advert weapons
    (kind 2, 128 px at 96 px/unit, gold with an "AD" badge)."""
    out = {}
    out["Sword_1"] = sprite(64, 64, _sword_icon("#d9e2ec", "#c0c8d4", "#6b4426", 1), 128)
    out["Gun_1"] = sprite(64, 64, _gun_icon("#454c5c", "#2a2f3a", "#ff8a1f", 1), 128)
    out["Punch_1"] = sprite(64, 64, _glove_icon("#f4f4f4", "#9aa3ad", "#3a3f4a", 1), 128)
    out["Apple_1"] = sprite(64, 64, _apple("#e8383d", "#3fae3f", "#ffffffa0"), 128)
    out["GoldendApple_1"] = sprite(64, 64, _apple("#ffcf33", "#3fae3f", "#ffffffd0") + [
        polygon(star_points(50, 48, 8, 3, 4, y_down=True), "#ffffff")], 128)
    out["Coin_1"] = sprite(64, 64, [
        circle(32, 32, 26, "#ffcf33", "#9a6a00", 3), circle(32, 32, 19, None, "#e8a800", 2.5),
        rect(28, 18, 8, 28, "#e8a800", radius=3), ellipse(24, 22, 4, 6, "#fff2a8")], 128)

    def badge():
        d_bow = [(103, 12)] + arc_points(105, 19.5, 7.5, 90, -90, 10, y_down=True) + [(103, 27)]
        return [rect(78, 6, 44, 26, "#e0245e", "#ffffff", 3, radius=8),
                line([(85, 27), (91.5, 11), (98, 27)], 3.2, "#ffffff"),
                line([(87.5, 22), (95.5, 22)], 3, "#ffffff"),
                line(d_bow + [(103, 12)], 3.2, "#ffffff")]

    def glow():
        return [circle(64, 68, 56, "#fff2a840"), circle(64, 68, 44, "#fff2a860")]

    sparks = [polygon(star_points(22, 24, 10, 3, 4, y_down=True), "#ffffff"),
              polygon(star_points(104, 100, 8, 2.5, 4, y_down=True), "#ffffff")]
    for name, icon in (("Sword_2", _sword_icon("#ffd84a", "#fff2a8", "#7a1fa2", 2)),
                       ("Gun_2", _gun_icon("#ffcf33", "#b8860b", "#ff3d7f", 2)),
                       ("Punch_2", _glove_icon("#ffd23f", "#c98f00", "#7a1fa2", 2))):
        out[name] = sprite(128, 128, glow() + icon + sparks + badge(), 96)
    return out


# ---------------------------------------------------------------- backdrops (1280 x 720)


def _hills(y, color, amp, waves, phase, steps=32):
    pts = [(0, 720)]
    for i in range(steps + 1):
        x = 1280 * i / steps
        pts.append((x, y - amp * math.sin(phase + waves * math.pi * i / steps)
                    - amp * 0.4 * math.sin(phase * 2 + 3 * waves * math.pi * i / steps)))
    pts.append((1280, 720))
    return polygon(pts, color)


def _cloud(x, y, s, color):
    return [ellipse(x, y, 70 * s, 26 * s, color), circle(x - 30 * s, y - 12 * s, 30 * s, color),
            circle(x + 20 * s, y - 22 * s, 38 * s, color)]


def backdrops():
    day = [gradient(0, 0, 1280, 720, "#4aa8ff", "#c8ecff"),
           circle(1040, 130, 90, "#fff6b040"), circle(1040, 130, 62, "#fff27a")]
    day += _cloud(260, 150, 1.3, "#ffffffe0") + _cloud(700, 90, 1.0, "#ffffffd0")
    day += _cloud(980, 300, 0.8, "#ffffffc0")
    day += [_hills(520, "#8fd18a", 50, 3, 0.4), _hills(600, "#5fb05a", 40, 4, 1.7),
            _hills(670, "#3f8f3f", 24, 6, 2.2)]
    dusk = [gradient(0, 0, 1280, 420, "#3b2a6e", "#ff8a5c"),
            gradient(0, 420, 1280, 300, "#ff8a5c", "#ffc07a"),
            circle(360, 470, 130, "#ffb36640"), circle(360, 470, 90, "#ffdf7a")]
    dusk += _cloud(820, 170, 1.4, "#ff9fa080") + _cloud(300, 110, 0.9, "#c77dab80")
    dusk += [_hills(500, "#7a3d6e", 60, 2, 1.1), _hills(590, "#552a5a", 44, 3, 0.3),
             _hills(660, "#361b40", 26, 5, 2.9)]
    rnd = random.Random(7)
    night = [gradient(0, 0, 1280, 720, "#070b24", "#23306b")]
    for _ in range(70):
        x, y, r = rnd.uniform(0, 1280), rnd.uniform(0, 460), rnd.uniform(1, 2.6)
        night.append(circle(x, y, r, rnd.choice(["#ffffff", "#fff6c8", "#c8dcff"])))
    night += [circle(980, 150, 80, "#e8eeff30"), circle(980, 150, 56, "#eef2ff"),
              circle(1004, 136, 12, "#cfd6ec"), circle(962, 170, 9, "#cfd6ec"),
              circle(990, 178, 6, "#cfd6ec")]
    night += _cloud(400, 220, 1.1, "#3b4a8a80")
    night += [_hills(540, "#1d2a5a", 54, 3, 2.0), _hills(610, "#152048", 40, 4, 0.6),
              _hills(670, "#0d1533", 22, 6, 1.3)]
    return {"day": day, "dusk": dusk, "night": night}


# ---------------------------------------------------------------- flags (60 x 40)

def _cross(bg, fg, inner=None):
    s = [rect(0, 0, 60, 40, bg), rect(16, 0, 10, 40, fg), rect(0, 15, 60, 10, fg)]
    if inner:
        s += [rect(19, 0, 4, 40, inner), rect(0, 18, 60, 4, inner)]
    return s


def _h(*c):
    return [stripes(0, 0, 60, 40, list(c), "horizontal")]


def _v(*c):
    return [stripes(0, 0, 60, 40, list(c), "vertical")]


def _star(cx, cy, r, color, inner=0.4):
    return polygon(star_points(cx, cy, r, r * inner, 5, y_down=True), color)


def country_flags():
    usa = [stripes(0, 0, 60, 40, ["#b22234", "#ffffff"] * 6 + ["#b22234"], "horizontal"),
           rect(0, 0, 26, 22, "#3c3b6e")]
    usa += [circle(4 + 4.5 * i + (2 if j % 2 else 0), 3.5 + 3.6 * j, 0.9, "#ffffff")
            for j in range(5) for i in range(5)]
    uk = [rect(0, 0, 60, 40, "#012169"),
          line([(0, 0), (60, 40)], 8, "#ffffff"), line([(60, 0), (0, 40)], 8, "#ffffff"),
          line([(0, 0), (60, 40)], 3, "#c8102e"), line([(60, 0), (0, 40)], 3, "#c8102e"),
          rect(24, 0, 12, 40, "#ffffff"), rect(0, 14, 60, 12, "#ffffff"),
          rect(26.5, 0, 7, 40, "#c8102e"), rect(0, 16.5, 60, 7, "#c8102e")]
    greece = [stripes(0, 0, 60, 40, ["#0d5eaf", "#ffffff"] * 4 + ["#0d5eaf"], "horizontal"),
              rect(0, 0, 22, 22, "#0d5eaf"), rect(9, 0, 4, 22, "#ffffff"),
              rect(0, 9, 22, 4, "#ffffff")]
    turkey = [rect(0, 0, 60, 40, "#e30a17"), circle(24, 20, 10, "#ffffff"),
              circle(26.5, 20, 8, "#e30a17"), _star(37, 20, 5, "#ffffff")]
    brazil = [rect(0, 0, 60, 40, "#009c3b"),
              polygon([(30, 4), (56, 20), (30, 36), (4, 20)], "#ffdf00"),
              circle(30, 20, 9, "#002776"), line([(21.5, 18), (38.5, 22)], 2, "#ffffff")]
    korea = [rect(0, 0, 60, 40, "#ffffff"), circle(30, 20, 9, "#0047a0"),
             polygon(arc_points(30, 20, 9, 0, 180, 16, y_down=True), "#cd2e3a"),
             circle(25.5, 20, 4.5, "#cd2e3a"), circle(34.5, 20, 4.5, "#0047a0")]
    korea += [line([(x0, y0), (x1, y1)], 2, "#000000") for x0, y0, x1, y1 in
              ((10, 8, 16, 4), (44, 4, 50, 8), (10, 32, 16, 36), (44, 36, 50, 32))]
    canada = [_v("#d52b1e", "#ffffff", "#ffffff", "#d52b1e")[0],
              polygon([(30, 8), (33, 14), (37, 12), (36, 20), (40, 18), (38, 24), (32, 26),
                       (32, 32), (28, 32), (28, 26), (22, 24), (20, 18), (24, 20), (23, 12),
                       (27, 14)], "#d52b1e")]
    india = _h("#ff9933", "#ffffff", "#138808") + [circle(30, 20, 5, None, "#000080", 1.5),
                                                   circle(30, 20, 1.2, "#000080")]
    argentina = _h("#74acdf", "#ffffff", "#74acdf") + [circle(30, 20, 4.5, "#f6b40e",
                                                              "#85340a", 0.8)]
    mexico = _v("#006847", "#ffffff", "#ce1126") + [circle(30, 20, 5, "#8c6a2e"),
                                                    ellipse(30, 24, 6, 2, "#3f8f3f")]
    chile = [rect(0, 0, 60, 20, "#ffffff"), rect(0, 20, 60, 20, "#d52b1e"),
             rect(0, 0, 20, 20, "#0039a6"), _star(10, 10, 5, "#ffffff")]
    south_africa = [rect(0, 0, 60, 40, "#ffffff"), rect(0, 0, 60, 14, "#e03c31"),
                    rect(0, 26, 60, 14, "#001489"),
                    polygon([(0, 0), (24, 20), (0, 40)], "#007749"),
                    polygon([(0, 14), (0, 26), (14, 20)], "#000000"),
                    rect(24, 16, 36, 8, "#007749")]
    return {
        "france": _v("#0055a4", "#ffffff", "#ef4135"),
        "germany": _h("#000000", "#dd0000", "#ffce00"),
        "italy": _v("#009246", "#ffffff", "#ce2b37"),
        "japan": [rect(0, 0, 60, 40, "#ffffff"), circle(30, 20, 11, "#bc002d")],
        "viet nam": [rect(0, 0, 60, 40, "#da251d"), _star(30, 20, 11, "#ffff00")],
        "brazil": brazil,
        "spain": _h("#aa151b", "#f1bf00", "#f1bf00", "#aa151b"),
        "russia": _h("#ffffff", "#0039a6", "#d52b1e"),
        "ukraine": _h("#0057b7", "#ffd700"),
        "poland": _h("#ffffff", "#dc143c"),
        "netherlands": _h("#ae1c28", "#ffffff", "#21468b"),
        "belgium": _v("#000000", "#fdda24", "#ef3340"),
        "ireland": _v("#169b62", "#ffffff", "#ff883e"),
        "austria": _h("#ed2939", "#ffffff", "#ed2939"),
        "hungary": _h("#ce2939", "#ffffff", "#477050"),
        "sweden": _cross("#006aa7", "#fecc00"),
        "norway": _cross("#ba0c2f", "#ffffff", "#00205b"),
        "denmark": _cross("#c8102e", "#ffffff"),
        "finland": _cross("#ffffff", "#002f6c"),
        "indonesia": _h("#ce1126", "#ffffff"),
        "thailand": _h("#a51931", "#f4f5f8", "#2d2a4a", "#2d2a4a", "#f4f5f8", "#a51931"),
        "nigeria": _v("#008751", "#ffffff", "#008751"),
        "india": india,
        "china": [rect(0, 0, 60, 40, "#de2910"), _star(11, 10, 6, "#ffde00")] +
                 [_star(x, y, 1.8, "#ffde00") for x, y in ((21, 4), (24, 8), (24, 13), (21, 17))],
        "korea": korea,
        "united states": usa,
        "united kingdom": uk,
        "canada": canada,
        "mexico": mexico,
        "argentina": argentina,
        "chile": chile,
        "turkey": turkey,
        "greece": greece,
        "switzerland": [rect(0, 0, 60, 40, "#da291c"), rect(26, 9, 8, 22, "#ffffff"),
                        rect(19, 16, 22, 8, "#ffffff")],
        "estonia": _h("#0072ce", "#000000", "#ffffff"),
        "lithuania": _h("#fdb913", "#006a44", "#c1272d"),
        "bangladesh": [rect(0, 0, 60, 40, "#006a4e"), circle(27, 20, 10, "#f42a41")],
        "colombia": [rect(0, 0, 60, 20, "#fcd116"), rect(0, 20, 60, 10, "#003893"),
                     rect(0, 30, 60, 10, "#ce1126")],
        "south africa": south_africa,
        "philippines": [rect(0, 0, 60, 20, "#0038a8"), rect(0, 20, 60, 20, "#ce1126"),
                        polygon([(0, 0), (30, 20), (0, 40)], "#ffffff"),
                        circle(9, 20, 4, "#fcd116")],
    }


TEAM_COLORS = {"blue": "#2f7bff", "purple": "#9b46e6", "red": "#ea3a3f", "yellow": "#ffc21a"}


def team_flags():
    """A swallow-tailed banner per team colour carrying that team's chest mark."""
    out = {}
    for name, color in TEAM_COLORS.items():
        banner = [polygon([(2, 2), (58, 2), (50, 20), (58, 38), (2, 38)], color, O, 2.5)]
        mark = "#3b2a00" if name == "yellow" else "#ffffff"
        if name == "blue":
            banner += [rect(8, 11, 34, 6, mark, radius=2), rect(8, 23, 34, 6, mark, radius=2)]
        elif name == "red":
            banner += [line([(12, 10), (24, 28), (36, 10)], 6, mark)]
        elif name == "yellow":
            banner += [circle(12, 20, 4.5, mark), circle(24, 20, 4.5, mark),
                       circle(36, 20, 4.5, mark)]
        else:
            banner += [polygon([(6, 8), (12, 2), (44, 32), (38, 38)], mark)]
        out["flag_" + name] = sprite(60, 40, banner, 64)
    return out


# ---------------------------------------------------------------- effects and theme


def hit_spark():
    return sprite(64, 64, [
        polygon(star_points(32, 32, 30, 7, 4, y_down=True), "#ffd23f"),
        polygon(star_points(32, 32, 20, 5, 4, angle=45, y_down=True), "#ff8a1f"),
        polygon(star_points(32, 32, 18, 5, 4, y_down=True), "#fffbe6"),
        circle(32, 32, 6, "#ffffff")], 64)


HIT_EFFECT = {
    "sprite": "effects/hit_spark",
    "colors": ["#fffbe6", "#ffd23f", "#ff8a1f", "#ff4b2b"],
    "count": 10,
    "lifetime": [0.18, 0.35],
    "speed": [3.0, 7.0],
    "size": [0.25, 0.5],
    "endSize": 0.05,
    "gravity": -8.0,
    "flash": {"color": "#ffffffc0", "size": 0.9, "lifetime": 0.08},
    "note": ("One burst per hit: sparks start at the struck point with a random direction, "
             "shrink to endSize and fade out over their lifetime, tinted by a colour drawn from "
             "colors; the flash is one bigger spark that lasts a few frames."),
}

THEME = {
    "font": "DejaVu Sans",
    "fontSize": {"small": 18, "normal": 24, "large": 36, "title": 56},
    "text": "#ffffff",
    "textDark": "#1c1a26",
    "outline": "#161320",
    "outlineWidth": 2,
    "shadow": "#00000099",
    "shadowOffset": [2, 3],
    "panel": "#1e1b2ee6",
    "panelBorder": "#ffd23f",
    "panelLight": "#f4f1ff",
    "button": {"normal": "#3fb950", "pressed": "#2e8a3b", "disabled": "#6d6a78",
               "text": "#ffffff", "border": "#161320"},
    "buttonAlt": {"normal": "#2f7bff", "pressed": "#1f56b8", "text": "#ffffff"},
    "buttonAd": {"normal": "#ffb300", "pressed": "#c98a00", "text": "#1c1a26",
                 "badge": "#e0245e"},
    "coin": "#ffcf33",
    "hpBar": {"back": "#2b2733", "fill": "#3fdc5a", "low": "#ff4b2b", "border": "#161320"},
    "teams": dict(Blue="#2f7bff", Purple="#9b46e6", Red="#ea3a3f", Yellow="#ffc21a"),
    "note": ("Text is white with a dark outline and shadow, so it reads over the bright day "
             "sky as well as the night one; panels are dark and nearly opaque."),
}
