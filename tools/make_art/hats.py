"""The hat figure: one looping animation per hat id ("00", "01", ...), each showing its own
drawing in the one "hat" slot. The origin sits on the top of the fighter's head (the head is a
circle of radius 0.27 centred 0.25 below it); like the fighter, the hats face LEFT.
"""

from shapes import (arc_points, circle, ellipse, line, polygon, rect, shade, star_points)

O = "#161320"
W = 0.035  # outline width


def hat_shapes():
    h = {}
    h["00"] = [rect(-0.27, -0.1, 0.54, 0.07, "#f4f4f4", O, 0.025, radius=0.03)]  # plain band
    h["01"] = [  # red cap, peak forward
        polygon(arc_points(0, -0.08, 0.28, 0, 180, 14), "#e8383d", O, W),
        polygon([(-0.2, -0.06), (-0.52, -0.1), (-0.5, -0.03), (-0.18, 0.02)], "#a3141c", O, W),
        line([(0, -0.06), (0, 0.19)], 0.025, "#a3141c"),
        circle(0, 0.2, 0.04, "#ffffff", O, 0.02)]
    h["02"] = [  # beanie with a pompom
        polygon(arc_points(0, -0.1, 0.29, 0, 180, 14), "#ff6f91", O, W),
        rect(-0.3, -0.14, 0.6, 0.1, "#ffe3ec", O, 0.025, radius=0.04),
        circle(0, 0.24, 0.08, "#ffe3ec", O, W)]
    h["03"] = [  # crown
        polygon([(-0.24, -0.06), (-0.28, 0.26), (-0.14, 0.12), (0, 0.32), (0.14, 0.12),
                 (0.28, 0.26), (0.24, -0.06)], "#ffd23f", O, W),
        rect(-0.25, -0.08, 0.5, 0.09, "#e8a800", O, 0.025),
        circle(0, 0.0, 0.04, "#e0245e"), circle(-0.14, -0.03, 0.03, "#2f7bff"),
        circle(0.14, -0.03, 0.03, "#2fb36b"),
        circle(-0.28, 0.28, 0.035, "#fff2a8"), circle(0, 0.34, 0.035, "#fff2a8"),
        circle(0.28, 0.28, 0.035, "#fff2a8")]
    h["04"] = [  # little devil horns
        polygon([(-0.24, -0.06), (-0.34, 0.24), (-0.08, 0.0)], "#e8203a", O, W),
        polygon([(0.24, -0.06), (0.34, 0.24), (0.08, 0.0)], "#e8203a", O, W)]
    h["05"] = [  # top hat
        rect(-0.2, -0.04, 0.4, 0.46, "#22202a", O, W, radius=0.02),
        rect(-0.2, 0.02, 0.4, 0.08, "#c8203a"),
        rect(-0.36, -0.1, 0.72, 0.08, "#22202a", O, W, radius=0.04)]
    h["06"] = [  # wizard hat
        polygon([(-0.3, -0.06), (0.3, -0.06), (0.08, 0.5), (0.22, 0.64), (-0.02, 0.56)],
                "#3b3bb8", O, W),
        ellipse(0, -0.07, 0.38, 0.06, "#2b2b90", O, W),
        polygon(star_points(-0.04, 0.16, 0.08, 0.035), "#ffe14d"),
        polygon(star_points(0.1, 0.34, 0.05, 0.02), "#ffe14d")]
    h["07"] = [  # propeller cap (the blades sit in their own slot and spin)
        polygon(arc_points(0, -0.08, 0.28, 0, 180, 14), "#ffc21a", O, W),
        polygon([(0, 0.2), (-0.28, -0.06), (-0.09, 0.14)], "#e8383d"),
        polygon([(0, 0.2), (0.28, -0.06), (0.09, 0.14)], "#2f7bff"),
        polygon([(-0.2, -0.06), (-0.48, -0.1), (-0.46, -0.03), (-0.18, 0.02)], "#e8383d", O, W),
        line([(0, 0.2), (0, 0.3)], 0.035, O)]
    h["08"] = [  # chef's hat
        rect(-0.2, -0.08, 0.4, 0.2, "#ffffff", O, W, radius=0.03),
        circle(-0.16, 0.22, 0.14, "#ffffff", O, W), circle(0.16, 0.22, 0.14, "#ffffff", O, W),
        circle(0, 0.3, 0.16, "#ffffff", O, W),
        rect(-0.18, 0.06, 0.36, 0.14, "#ffffff"),
        line([(-0.1, -0.04), (-0.1, 0.08)], 0.02, "#d8d8e0"),
        line([(0.1, -0.04), (0.1, 0.08)], 0.02, "#d8d8e0")]
    h["09"] = [  # bunny ears
        ellipse(-0.1, 0.3, 0.08, 0.3, "#ffffff", O, W), ellipse(-0.1, 0.3, 0.04, 0.22, "#ffb3c8"),
        ellipse(0.12, 0.28, 0.08, 0.28, "#ffffff", O, W), ellipse(0.12, 0.28, 0.04, 0.2, "#ffb3c8"),
        rect(-0.26, -0.08, 0.52, 0.07, "#ff6f91", O, 0.025, radius=0.03)]
    h["10"] = [  # halo
        ellipse(0, 0.2, 0.26, 0.07, None, "#fff27a", 0.06),
        ellipse(0, 0.2, 0.3, 0.1, None, "#fff27a50", 0.04)]
    h["11"] = [  # viking helm
        polygon([(-0.22, 0.0), (-0.44, 0.08), (-0.5, 0.34), (-0.36, 0.18), (-0.2, 0.12)],
                "#fff4d6", O, W),
        polygon([(0.22, 0.0), (0.44, 0.08), (0.5, 0.34), (0.36, 0.18), (0.2, 0.12)],
                "#fff4d6", O, W),
        polygon(arc_points(0, -0.08, 0.29, 0, 180, 14), "#9aa3ad", O, W),
        rect(-0.3, -0.12, 0.6, 0.08, "#6d747e", O, 0.025, radius=0.02),
        line([(0, -0.05), (0, 0.2)], 0.04, "#6d747e")]
    h["12"] = [  # cowboy hat
        polygon([(-0.5, 0.0), (-0.4, -0.08), (0.4, -0.08), (0.5, 0.0), (0.38, 0.02),
                 (-0.38, 0.02)], "#a8642a", O, W),
        polygon([(-0.22, 0.0), (-0.2, 0.28), (-0.06, 0.22), (0, 0.26), (0.06, 0.22), (0.2, 0.28),
                 (0.22, 0.0)], "#c07a36", O, W),
        rect(-0.22, 0.0, 0.44, 0.06, "#5a3214")]
    h["13"] = [  # party cone
        polygon([(-0.22, -0.06), (0.22, -0.06), (0.0, 0.5)], "#33c6ff", O, W),
        line([(-0.14, 0.12), (0.14, 0.12)], 0.05, "#ffe14d"),
        line([(-0.07, 0.3), (0.07, 0.3)], 0.05, "#ff4fa0"),
        circle(0, 0.52, 0.06, "#ff4fa0", O, 0.025)]
    h["14"] = [  # pirate tricorne
        polygon([(-0.46, 0.04), (-0.3, -0.08), (0.3, -0.08), (0.46, 0.04), (0.3, 0.3),
                 (0, 0.2), (-0.3, 0.3)], "#24222c", O, W),
        line([(-0.42, 0.04), (-0.3, -0.04), (0.3, -0.04), (0.42, 0.04)], 0.03, "#ffd23f"),
        circle(0, 0.1, 0.07, "#f4f4f4"),
        line([(-0.08, 0.0), (0.08, 0.06)], 0.025, "#f4f4f4"),
        line([(-0.08, 0.06), (0.08, 0.0)], 0.025, "#f4f4f4")]
    h["15"] = [  # headband knotted at the back
        rect(-0.28, -0.14, 0.56, 0.1, "#e8203a", O, 0.025, radius=0.03),
        polygon([(0.26, -0.1), (0.46, -0.02), (0.44, -0.1)], "#e8203a", O, 0.025),
        polygon([(0.26, -0.1), (0.44, -0.24), (0.4, -0.3)], "#e8203a", O, 0.025),
        circle(-0.08, -0.09, 0.03, "#ffffff")]
    h["16"] = [  # samurai helm with a golden crest
        polygon(arc_points(0, -0.1, 0.3, 0, 180, 14), "#2a2230", O, W),
        polygon([(-0.36, -0.12), (-0.3, -0.02), (0.3, -0.02), (0.36, -0.12), (0.44, -0.28),
                 (0.26, -0.2), (-0.26, -0.2), (-0.44, -0.28)], "#3a3044", O, W),
        polygon([(-0.08, 0.16), (-0.3, 0.5), (-0.04, 0.24), (0.04, 0.24), (0.3, 0.5),
                 (0.08, 0.16)], "#ffc400", O, 0.03),
        circle(0, 0.16, 0.05, "#c42a2a", O, 0.02)]
    flowers = []
    for i, (x, c) in enumerate([(-0.24, "#ff6f91"), (-0.08, "#ffe14d"), (0.08, "#b06cff"),
                                (0.24, "#ff9f1a")]):
        y = -0.02 + (0.03 if i % 2 else 0)
        flowers += [circle(x, y, 0.07, c, O, 0.02), circle(x, y, 0.025, "#fff8e0")]
    h["17"] = [ellipse(0, -0.04, 0.3, 0.06, "#3f9a3f", O, 0.02)] + flowers  # flower crown
    antler = [(0.1, -0.04), (0.22, 0.26), (0.36, 0.42)]
    h["18"] = []  # antlers
    for sx in (-1, 1):
        def m(pts):
            return [(sx * x, y) for x, y in pts]
        h["18"] += [line(m(antler), 0.06, O), line(m([(0.2, 0.2), (0.36, 0.22)]), 0.06, O),
                    line(m([(0.28, 0.33), (0.3, 0.48)]), 0.06, O),
                    line(m(antler), 0.035, "#a8642a"),
                    line(m([(0.2, 0.2), (0.36, 0.22)]), 0.035, "#a8642a"),
                    line(m([(0.28, 0.33), (0.3, 0.48)]), 0.035, "#a8642a")]
    h["19"] = [  # santa hat with a flop
        polygon([(-0.28, -0.04), (0.28, -0.04), (0.18, 0.3), (0.4, 0.12)], "#e8203a", O, W),
        circle(0.42, 0.1, 0.07, "#ffffff", O, W),
        rect(-0.31, -0.12, 0.62, 0.12, "#ffffff", O, W, radius=0.05)]
    h["20"] = [  # astronaut helm: a glass bubble round the whole head
        circle(0, -0.25, 0.4, "#c8f0ff38", "#e8e4f0", 0.05),
        ellipse(-0.2, -0.06, 0.09, 0.05, "#ffffffa0"),
        rect(-0.34, -0.72, 0.68, 0.12, "#e8e4f0", O, 0.03, radius=0.04),
        line([(0.14, 0.1), (0.2, 0.3)], 0.03, "#e8e4f0"),
        circle(0.2, 0.32, 0.05, "#ff5fd2", O, 0.02)]
    return h


def build():
    hats = hat_shapes()
    bones = [{"name": "root"},
             {"name": "hat", "parent": "root", "x": 0, "y": 0, "rotation": 0, "length": 0.3},
             {"name": "spin", "parent": "hat", "x": 0, "y": 0.3, "rotation": 0, "length": 0.1}]
    slots = [{"name": "hat", "bone": "hat", "attachment": "00"},
             {"name": "extra", "bone": "spin"}]
    extras = {
        "propeller": [ellipse(-0.15, 0, 0.15, 0.035, "#e8383d", O, 0.02),
                      ellipse(0.15, 0, 0.15, 0.035, "#2f7bff", O, 0.02),
                      circle(0, 0, 0.03, "#ffd23f", O, 0.015)],
        "sparkle": [polygon(star_points(-0.28, -0.1, 0.06, 0.02, 4), "#ffffff"),
                    polygon(star_points(0.3, -0.02, 0.05, 0.018, 4), "#ffffff")],
    }
    default = {"attachments": {"hat": {k: {"shapes": v} for k, v in hats.items()},
                               "extra": {k: {"shapes": v} for k, v in extras.items()}}}
    animations = {}
    for hat_id in hats:
        dur = 1.2
        anim = {"duration": dur, "slots": {
            "hat": {"attachment": [{"time": 0, "name": hat_id}]},
            "extra": {"attachment": [{"time": 0, "name": {"07": "propeller", "03": "sparkle",
                                                          "10": "sparkle"}.get(hat_id)}]},
        }, "bones": {}}
        if hat_id == "07":
            anim["duration"] = 0.4
            anim["bones"]["spin"] = {"scale": [{"time": 0, "x": 1, "y": 1},
                                               {"time": 0.1, "x": 0.1, "y": 1},
                                               {"time": 0.2, "x": -1, "y": 1},
                                               {"time": 0.3, "x": -0.1, "y": 1},
                                               {"time": 0.4, "x": 1, "y": 1}]}
        elif hat_id == "10":
            anim["bones"]["hat"] = {"translate": [{"time": 0, "x": 0, "y": 0.02, "curve": "smooth"},
                                                  {"time": 0.6, "x": 0, "y": 0.08,
                                                   "curve": "smooth"},
                                                  {"time": 1.2, "x": 0, "y": 0.02}]}
        elif hat_id in ("09", "18"):
            anim["bones"]["hat"] = {"scale": [{"time": 0, "x": 1, "y": 1, "curve": "smooth"},
                                              {"time": 0.6, "x": 1.04, "y": 0.94,
                                               "curve": "smooth"},
                                              {"time": 1.2, "x": 1, "y": 1}]}
        if hat_id in ("03", "10"):
            anim["slots"]["extra"]["color"] = [{"time": 0, "color": "#ffffff00"},
                                               {"time": 0.6, "color": "#ffffffff"},
                                               {"time": 1.2, "color": "#ffffff00"}]
        if not anim["bones"]:
            del anim["bones"]
        animations[hat_id] = anim
    return {"bones": bones, "slots": slots, "skins": {"default": default},
            "animations": animations}


def build_bullet():
    """The gun's shot: an energy bolt flying LEFT at rotation 0 (its head at -x), and a burst."""
    bones = [{"name": "root"},
             {"name": "bolt", "parent": "root", "x": 0, "y": 0, "rotation": 0, "length": 0.3},
             {"name": "burst", "parent": "root", "x": 0, "y": 0, "rotation": 0, "length": 0.3}]
    slots = [{"name": "trail", "bone": "bolt", "attachment": "trail"},
             {"name": "bolt", "bone": "bolt", "attachment": "bolt"},
             {"name": "burst", "bone": "burst"},
             {"name": "ring", "bone": "burst"}]
    atts = {
        "trail": {"trail": {"shapes": [
            polygon([(-0.05, 0.07), (0.5, 0.02), (0.5, -0.02), (-0.05, -0.07)], "#ff9f1a90")]}},
        "bolt": {"bolt": {"shapes": [ellipse(-0.08, 0, 0.16, 0.09, "#ff8a1f", "#7a2a00", 0.025),
                                     ellipse(-0.1, 0.01, 0.09, 0.045, "#fff2a8")]}},
        "burst": {"burst": {"shapes": [
            polygon(star_points(0, 0, 0.5, 0.22, 8), "#ff8a1f"),
            polygon(star_points(0, 0, 0.32, 0.14, 8, angle=112.5), "#ffe14d"),
            circle(0, 0, 0.13, "#ffffff")]}},
        "ring": {"ring": {"shapes": [circle(0, 0, 0.45, None, "#ffd23f", 0.06)]}},
    }
    anims = {
        "gun_shoot_2": {"duration": 0.16, "bones": {"bolt": {"scale": [
            {"time": 0, "x": 1, "y": 1}, {"time": 0.08, "x": 1.25, "y": 0.85},
            {"time": 0.16, "x": 1, "y": 1}]}},
            "slots": {"trail": {"attachment": [{"time": 0, "name": "trail"}]},
                      "bolt": {"attachment": [{"time": 0, "name": "bolt"}]},
                      "burst": {"attachment": [{"time": 0, "name": None}]},
                      "ring": {"attachment": [{"time": 0, "name": None}]}}},
        "gun_shoot_3": {"duration": 0.3, "bones": {"burst": {
            "scale": [{"time": 0, "x": 0.3, "y": 0.3}, {"time": 0.1, "x": 1.2, "y": 1.2},
                      {"time": 0.3, "x": 1.5, "y": 1.5}],
            "rotate": [{"time": 0, "value": 0}, {"time": 0.3, "value": 40}]}},
            "slots": {"trail": {"attachment": [{"time": 0, "name": None}]},
                      "bolt": {"attachment": [{"time": 0, "name": None}]},
                      "burst": {"attachment": [{"time": 0, "name": "burst"}],
                                "color": [{"time": 0, "color": "#ffffffff"},
                                          {"time": 0.15, "color": "#ffffffff"},
                                          {"time": 0.3, "color": "#ffffff00"}]},
                      "ring": {"attachment": [{"time": 0, "name": "ring"}],
                               "color": [{"time": 0, "color": "#ffffffc0"},
                                         {"time": 0.3, "color": "#ffffff00"}]}}},
    }
    return {"bones": bones, "slots": slots, "skins": {"default": {"attachments": atts}},
            "animations": anims}
