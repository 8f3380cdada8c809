"""The fighter rig: bones, slots, skins and every body animation, built from pose tables.

The figure faces LEFT (forward is -x); the game mirrors it to face right. All bones rest at
rotation 0 and limbs are drawn hanging down their bone's -y axis, so a pose is a handful of
rotation offsets: for an arm or a leg a negative angle swings it forward, a positive one back;
for the torso and head a positive angle leans forward.
"""

from shapes import (circle, ellipse, line, outlined_line, polygon, rect, shade, star_points)

OUTLINE = "#161320"
SKIN_TONE = "#f3c9a1"

# name, parent, x, y, length
BONES = [
    ("root", None, 0, 0, 0),
    ("hip", "root", 0, 0.9, 0.1),
    ("torso", "hip", 0, 0.02, 0.46),
    ("head", "torso", 0, 0.48, 0.54),
    ("hat_tip", "head", 0, 0.52, 0),
    ("hp_tip", "head", 0, 0.95, 0),
    ("upper_arm_b", "torso", 0.05, 0.4, 0.28),
    ("forearm_b", "upper_arm_b", 0, -0.28, 0.28),
    ("gun_tip3", "forearm_b", 0, -0.28, 0),
    ("thigh_b", "hip", 0.06, 0, 0.44),
    ("shin_b", "thigh_b", 0, -0.44, 0.44),
    ("thigh_f", "hip", -0.06, 0, 0.44),
    ("shin_f", "thigh_f", 0, -0.44, 0.44),
    ("gun_tip4", "shin_f", -0.08, -0.44, 0),
    ("upper_arm_f", "torso", -0.05, 0.4, 0.28),
    ("forearm_f", "upper_arm_f", 0, -0.28, 0.28),
    ("gun_tip2", "forearm_f", 0, -0.28, 0),
    ("weapon", "forearm_f", 0, -0.28, 0.5),
    ("gun_tip5", "weapon", 0, -0.52, 0),
]

# slot, bone, setup attachment (None: empty until an animation shows it). Draw order.
SLOTS = [
    ("aura", "hip", None),
    ("cape", "torso", "cape"),
    ("arm_b_upper", "upper_arm_b", "upper_arm"),
    ("arm_b_lower", "forearm_b", "forearm"),
    ("glove_b", "forearm_b", None),
    ("leg_b_upper", "thigh_b", "thigh"),
    ("leg_b_lower", "shin_b", "shin"),
    ("body", "torso", "body"),
    ("pattern", "torso", "pattern"),
    ("belt", "hip", "belt"),
    ("head", "head", "head"),
    ("eye", "head", "eye"),
    ("mask", "head", "mask"),
    ("helmet", "head", "helmet"),
    ("leg_f_upper", "thigh_f", "thigh"),
    ("leg_f_lower", "shin_f", "shin"),
    ("arm_f_upper", "upper_arm_f", "upper_arm"),
    ("shoulder", "upper_arm_f", "shoulder"),
    ("weapon", "weapon", None),
    ("shine", "weapon", None),
    ("muzzle", "gun_tip5", None),
    ("arm_f_lower", "forearm_f", "forearm"),
    ("glove_f", "forearm_f", None),
]

# ---------------------------------------------------------------- drawing

ARM_W, LEG_W, BORDER = 0.13, 0.17, 0.035


def limb(length, width, color):
    return outlined_line([(0, 0), (0, -length)], width, color, "$outline", BORDER)


def default_attachments():
    body = [rect(-0.2, -0.1, 0.4, 0.62, "$body", "$outline", 0.05, radius=0.15),
            # a shaded back edge gives the chest some volume
            rect(0.08, -0.04, 0.09, 0.5, "$body_dark", radius=0.05)]
    head = [circle(0, 0.27, 0.27, "$skin", "$outline", 0.05),
            # hair on the back and top of the head, the face stays open toward the front
            polygon([(0.27, 0.27), (0.24, 0.44), (0.12, 0.53), (-0.06, 0.55), (-0.2, 0.48),
                     (-0.12, 0.42), (0.02, 0.4), (0.1, 0.3), (0.14, 0.16), (0.26, 0.14)],
                    "$hair", "$outline", 0.03),
            # ear
            ellipse(0.06, 0.24, 0.05, 0.065, shade(SKIN_TONE, 0.85), "$outline", 0.025)]
    eye_white = ellipse(-0.13, 0.3, 0.065, 0.085, "#ffffff", "$outline", 0.025)
    return {
        "upper_arm": {"shapes": limb(0.28, ARM_W, "$sleeve")},
        "forearm": {"shapes": limb(0.28, ARM_W, "$sleeve") +
                    [circle(0, -0.28, 0.09, "$skin", "$outline", 0.035)]},
        "thigh": {"shapes": limb(0.44, LEG_W, "$pants")},
        "shin": {"shapes": limb(0.42, LEG_W, "$pants") +
                 [ellipse(-0.05, -0.43, 0.13, 0.065, "$boot", "$outline", 0.035)]},
        "body": {"shapes": body},
        "belt": {"shapes": [rect(-0.2, -0.09, 0.4, 0.12, "$belt", "$outline", 0.03, radius=0.04),
                            rect(-0.06, -0.08, 0.1, 0.1, "$buckle", radius=0.02)]},
        "head": {"shapes": head},
        "eye": {"shapes": [eye_white, circle(-0.155, 0.3, 0.036, "$outline"),
                           line([(-0.2, 0.41), (-0.07, 0.43)], 0.035, "$outline")]},
        "eye_hit": {"shapes": [line([(-0.19, 0.36), (-0.12, 0.3), (-0.19, 0.25)], 0.035,
                                    "$outline"),
                               line([(-0.21, 0.44), (-0.08, 0.4)], 0.035, "$outline")]},
        "eye_ko": {"shapes": [line([(-0.19, 0.36), (-0.09, 0.25)], 0.035, "$outline"),
                              line([(-0.19, 0.25), (-0.09, 0.36)], 0.035, "$outline")]},
        "pattern": {"shapes": []},
        "cape": {"shapes": []},
        "mask": {"shapes": []},
        "helmet": {"shapes": []},
        "shoulder": {"shapes": []},
        "aura": {"shapes": [ellipse(0, 0.1, 0.75, 1.05, "#fff2a880"),
                            ellipse(0, 0.1, 0.55, 0.85, "#ffffff66")]},
        "sword": {"shapes": sword("#d9e2ec", "#8795a8", "#6b4426", "#c0c8d4")},
        "sword_gold": {"shapes": sword("#ffd84a", "#b8860b", "#7a1fa2", "#fff2a8") + [
            circle(0.04, 0, 0.045, "#e0245e", OUTLINE, 0.015)]},
        "gun": {"shapes": gun("#454c5c", "#2a2f3a", "#ff8a1f")},
        "gun_gold": {"shapes": gun("#ffcf33", "#b8860b", "#ff3d7f")},
        "glove": {"shapes": glove("#f4f4f4", "#9aa3ad", "#3a3f4a")},
        "glove_gold": {"shapes": glove("#ffd23f", "#c98f00", "#7a1fa2")},
        "shine": {"shapes": [polygon(star_points(-0.45, 0.05, 0.11, 0.03, 4), "#ffffff"),
                             polygon(star_points(-0.8, -0.06, 0.07, 0.02, 4), "#ffffff"),
                             polygon(star_points(0.12, 0.08, 0.06, 0.02, 4), "#fffbe0")]},
        "shine_gun": {"shapes": [polygon(star_points(0.1, -0.3, 0.1, 0.03, 4), "#ffffff"),
                                 polygon(star_points(-0.1, -0.1, 0.06, 0.02, 4), "#fffbe0")]},
        "flash": {"shapes": [polygon(star_points(0, -0.12, 0.2, 0.08, 6, angle=-90), "#ffb31a"),
                             polygon(star_points(0, -0.1, 0.12, 0.05, 6, angle=-60), "#fff6b0"),
                             circle(0, -0.04, 0.05, "#ffffff")]},
    }


def sword(blade, edge, grip, guard):
    # Blade along -x of the weapon bone, at right angles to the forearm, grip in the fist.
    return [
        rect(-0.02, -0.05, 0.16, 0.1, grip, OUTLINE, 0.025, radius=0.03),
        circle(0.15, 0, 0.045, guard, OUTLINE, 0.02),
        rect(-0.1, -0.15, 0.07, 0.3, guard, OUTLINE, 0.025, radius=0.03),
        polygon([(-0.1, -0.07), (-0.9, -0.06), (-1.04, 0), (-0.9, 0.06), (-0.1, 0.07)],
                blade, OUTLINE, 0.03),
        line([(-0.14, 0.0), (-0.88, 0.0)], 0.025, edge),
    ]


def gun(body, dark, tip):
    # Barrel along -y, the way the forearm points, so an outstretched arm aims the shot.
    return [
        rect(-0.07, -0.14, 0.2, 0.14, dark, OUTLINE, 0.025, radius=0.03),
        rect(-0.09, -0.47, 0.18, 0.36, body, OUTLINE, 0.03, radius=0.05),
        rect(-0.05, -0.5, 0.1, 0.06, tip, OUTLINE, 0.02, radius=0.02),
        rect(-0.03, -0.4, 0.06, 0.22, shade(body, 1.35), radius=0.02),
    ]


def glove(main, shadow, cuff):
    return [circle(0, -0.3, 0.15, main, OUTLINE, 0.04),
            ellipse(0.05, -0.34, 0.06, 0.08, shadow),
            rect(-0.11, -0.2, 0.22, 0.09, cuff, OUTLINE, 0.03, radius=0.03)]


# ---------------------------------------------------------------- skins

TEAMS = {
    "Blue": "#2f7bff",
    "Purple": "#9b46e6",
    "Red": "#ea3a3f",
    "Yellow": "#ffc21a",
}


def palette(main, pants=None, sleeve=None, hair="#3a2418", boot="#2b2733", belt="#2b2733",
            buckle="#ffd23f", skin=SKIN_TONE, outline=OUTLINE):
    return {"body": main, "body_dark": shade(main, 0.8), "sleeve": sleeve or main,
            "pants": pants or shade(main, 0.62), "hair": hair, "boot": boot, "belt": belt,
            "buckle": buckle, "skin": skin, "outline": outline}


def team_pattern(color):
    """Each team wears its own mark on the chest, so the teams differ by shape as well as hue."""
    light = "#ffffff"
    if color == "Blue":    # two bands across the chest
        return [rect(-0.17, 0.3, 0.3, 0.07, light, radius=0.02),
                rect(-0.17, 0.14, 0.3, 0.07, light, radius=0.02)]
    if color == "Red":     # a chevron pointing down
        return [line([(-0.1, 0.42), (0.03, 0.2), (0.16, 0.42)], 0.08, light)]
    if color == "Yellow":  # three dots down the front
        return [circle(0.06, 0.38, 0.055, "#3b2a00"), circle(0.06, 0.22, 0.055, "#3b2a00"),
                circle(0.06, 0.06, 0.055, "#3b2a00")]
    # Purple: a sash from the shoulder to the hip
    return [polygon([(-0.19, 0.38), (-0.1, 0.47), (0.17, 0.06), (0.08, -0.03)], light)]


def team_skins():
    skins = {}
    for name, main in TEAMS.items():
        pants = {"Yellow": "#8a5a00"}.get(name)
        skins[name] = {"palette": palette(main, pants=pants),
                       "attachments": {"pattern": {"pattern": {"shapes": team_pattern(name)}}}}
    return skins


def _skin(pal, **slots):
    return {"palette": pal,
            "attachments": {slot: {att: {"shapes": shapes}} for slot, (att, shapes) in
                            slots.items()}}


def set_skins():
    """Full-body sets, two per team colour. Each keeps its team's hue on the body."""
    o = OUTLINE
    return {
        # Blue
        "Frost": _skin(
            palette("#58b4ff", pants="#2461b0", sleeve="#9fdcff", hair="#e8f7ff", boot="#1b3d70"),
            helmet=("helmet", [
                polygon([(-0.3, 0.26), (-0.28, 0.46), (-0.16, 0.58), (0.02, 0.62), (0.2, 0.56),
                         (0.3, 0.4), (0.3, 0.2), (0.12, 0.22), (-0.3, 0.22)], "#cfefff", o, 0.04),
                rect(-0.3, 0.25, 0.2, 0.06, "#1b3d70", radius=0.02),
                polygon([(-0.06, 0.6), (0.0, 0.82), (0.06, 0.6)], "#9fdcff", o, 0.03),
                polygon([(0.08, 0.58), (0.18, 0.76), (0.18, 0.54)], "#9fdcff", o, 0.03)]),
            shoulder=("shoulder", [ellipse(0, -0.03, 0.14, 0.1, "#cfefff", o, 0.035)]),
            pattern=("pattern", [line([(-0.04, 0.38), (-0.04, 0.06)], 0.04, "#ffffff"),
                                 line([(-0.17, 0.3), (0.09, 0.14)], 0.04, "#ffffff"),
                                 line([(-0.17, 0.14), (0.09, 0.3)], 0.04, "#ffffff")])),
        "Mariner": _skin(
            palette("#1f4fae", pants="#f4f4f4", sleeve="#1f4fae", hair="#6b4a2b", boot="#1a1a24"),
            helmet=("helmet", [
                circle(0, 0.27, 0.34, "#d89a3a", o, 0.05),
                circle(-0.1, 0.29, 0.17, "#a8dcff", o, 0.04),
                circle(-0.1, 0.29, 0.17, None, "#7a4f14", 0.03),
                circle(-0.15, 0.34, 0.04, "#ffffff"),
                rect(-0.22, -0.1, 0.44, 0.1, "#b07820", o, 0.03, radius=0.03)]),
            pattern=("pattern", [polygon([(-0.2, 0.52), (-0.04, 0.3), (0.12, 0.52)], "#f4f4f4"),
                                 line([(-0.04, 0.22), (-0.04, 0.02)], 0.04, "#ffd23f"),
                                 line([(-0.12, 0.06), (-0.04, 0.0), (0.04, 0.06)], 0.04,
                                      "#ffd23f")])),
        # Red
        "Blaze": _skin(
            palette("#ff4b2b", pants="#7a1a10", sleeve="#ff7a2b", hair="#ffb300", boot="#2a1410"),
            helmet=("helmet", [
                polygon([(0.28, 0.2), (0.34, 0.5), (0.24, 0.42), (0.22, 0.7), (0.08, 0.5),
                         (0.0, 0.8), (-0.08, 0.52), (-0.2, 0.66), (-0.2, 0.46), (0.0, 0.42),
                         (0.14, 0.3)], "#ff9f1a", o, 0.035),
                polygon([(0.2, 0.32), (0.2, 0.52), (0.08, 0.42), (0.0, 0.62), (-0.06, 0.46)],
                        "#ffe066")]),
            cape=("cape", [polygon([(0.0, 0.5), (0.2, 0.48), (0.55, -0.3), (0.38, -0.22),
                                    (0.3, -0.36), (0.16, -0.2), (0.08, 0.0)],
                                   "#ff9f1a", o, 0.035)]),
            pattern=("pattern", [polygon([(-0.04, 0.44), (0.06, 0.26), (0.0, 0.28), (0.04, 0.06),
                                          (-0.14, 0.3), (-0.06, 0.28)], "#ffe066", o, 0.02)])),
        "Ronin": _skin(
            palette("#a3141c", pants="#2a2230", sleeve="#c42a2a", hair="#111111", boot="#111111",
                    belt="#e8e0c8", buckle="#a3141c"),
            helmet=("helmet", [
                polygon([(-0.32, 0.3), (-0.26, 0.5), (-0.1, 0.6), (0.1, 0.6), (0.26, 0.5),
                         (0.36, 0.24), (0.2, 0.3), (-0.2, 0.34)], "#2a2230", o, 0.04),
                polygon([(-0.2, 0.58), (-0.34, 0.9), (-0.06, 0.62), (0.06, 0.62), (0.34, 0.9),
                         (0.2, 0.58)], "#ffc400", o, 0.03),
                rect(0.1, 0.0, 0.24, 0.3, "#a3141c", o, 0.03, radius=0.04)]),
            mask=("mask", [polygon([(-0.28, 0.2), (-0.02, 0.22), (0.06, 0.06), (-0.18, 0.0)],
                                   "#2a2230", o, 0.03),
                           line([(-0.24, 0.14), (-0.08, 0.14)], 0.025, "#ffc400")]),
            shoulder=("shoulder", [rect(-0.14, -0.16, 0.28, 0.2, "#2a2230", o, 0.035,
                                        radius=0.04),
                                   line([(-0.12, -0.06), (0.12, -0.06)], 0.03, "#c42a2a")])),
        # Yellow
        "Jinx": _skin(
            palette("#ffcf1a", pants="#b88400", sleeve="#6a2bb0", hair="#6a2bb0", boot="#6a2bb0",
                    belt="#6a2bb0", buckle="#ffcf1a"),
            helmet=("helmet", [
                polygon([(-0.28, 0.36), (-0.52, 0.68), (-0.1, 0.56), (0.0, 0.86), (0.1, 0.56),
                         (0.52, 0.68), (0.28, 0.36)], "#6a2bb0", o, 0.035),
                polygon([(-0.1, 0.56), (0.0, 0.86), (0.1, 0.56), (0.0, 0.5)], "#ffcf1a", o,
                        0.03),
                circle(-0.52, 0.68, 0.06, "#ffcf1a", o, 0.025),
                circle(0.0, 0.86, 0.06, "#ff4fa0", o, 0.025),
                circle(0.52, 0.68, 0.06, "#ffcf1a", o, 0.025)]),
            mask=("mask", [polygon([(-0.27, 0.36), (-0.04, 0.4), (-0.02, 0.24), (-0.27, 0.24)],
                                   "#6a2bb0", o, 0.025),
                           ellipse(-0.14, 0.3, 0.05, 0.045, "#ffffff")]),
            pattern=("pattern", [polygon([(-0.04, 0.5), (0.1, 0.3), (-0.04, 0.1), (-0.18, 0.3)],
                                         "#6a2bb0"),
                                 polygon([(-0.04, 0.1), (0.06, -0.04), (-0.14, -0.04)],
                                         "#ff4fa0")])),
        "Thunder": _skin(
            palette("#ffd000", pants="#1e1e28", sleeve="#1e1e28", hair="#ffd000", boot="#ffd000"),
            helmet=("helmet", [
                polygon([(-0.26, 0.42), (-0.36, 0.62), (-0.14, 0.52), (-0.12, 0.76), (0.02, 0.56),
                         (0.12, 0.8), (0.16, 0.54), (0.34, 0.66), (0.28, 0.4)], "#ffe44d", o,
                        0.035)]),
            cape=("cape", [polygon([(0.0, 0.5), (0.2, 0.48), (0.5, -0.34), (0.1, -0.2)],
                                   "#1e1e28", o, 0.035)]),
            pattern=("pattern", [polygon([(0.02, 0.5), (-0.16, 0.22), (-0.04, 0.22), (-0.12, -0.04),
                                          (0.12, 0.3), (0.0, 0.3), (0.1, 0.5)], "#1e1e28")])),
        # Purple
        "Phantom": _skin(
            palette("#5a2a8c", pants="#2b163f", sleeve="#5a2a8c", hair="#2b163f", boot="#1a0d26",
                    skin="#3a2456"),
            helmet=("helmet", [
                polygon([(-0.22, 0.5), (-0.06, 0.64), (0.14, 0.66), (0.3, 0.52), (0.38, 0.2),
                         (0.34, -0.06), (0.1, 0.0), (0.08, 0.2), (-0.02, 0.4), (-0.24, 0.44)],
                        "#7b3fc4", o, 0.04)]),
            mask=("mask", [ellipse(-0.14, 0.3, 0.07, 0.04, "#7dffcf"),
                           ellipse(-0.14, 0.3, 0.11, 0.07, "#7dffcf55")]),
            cape=("cape", [polygon([(-0.04, 0.52), (0.22, 0.5), (0.62, -0.5), (0.4, -0.4),
                                    (0.3, -0.56), (0.14, -0.42), (0.04, -0.1)], "#3d1d63", o,
                                   0.035)]),
            pattern=("pattern", [circle(-0.04, 0.3, 0.09, "#7dffcf", o, 0.02)])),
        "Nova": _skin(
            palette("#b06cff", pants="#e8e4f0", sleeve="#e8e4f0", hair="#ffb3e6", boot="#6a3db8",
                    belt="#6a3db8"),
            helmet=("helmet", [
                circle(0, 0.27, 0.37, "#c8f0ff40", "#e8e4f0", 0.05),
                ellipse(-0.16, 0.42, 0.08, 0.05, "#ffffffa0"),
                line([(0.1, 0.62), (0.2, 0.86)], 0.03, "#e8e4f0"),
                circle(0.2, 0.88, 0.05, "#ff5fd2", o, 0.02)]),
            shoulder=("shoulder", [ellipse(0, -0.02, 0.13, 0.1, "#6a3db8", o, 0.03)]),
            pattern=("pattern", [polygon(star_points(-0.04, 0.26, 0.15, 0.06), "#ffe14d", o,
                                         0.02)])),
    }


SET_COLORS = {"Frost": "Blue", "Mariner": "Blue", "Blaze": "Red", "Ronin": "Red",
              "Jinx": "Yellow", "Thunder": "Yellow", "Phantom": "Purple", "Nova": "Purple"}

# ---------------------------------------------------------------- poses

BONE_KEYS = {"t": "torso", "h": "head", "ua": "upper_arm_f", "fa": "forearm_f",
             "ub": "upper_arm_b", "fb": "forearm_b", "tf": "thigh_f", "sf": "shin_f",
             "tb": "thigh_b", "sb": "shin_b", "w": "weapon", "hr": "hip"}


def P(base=None, **kw):
    pose = dict(base or {})
    pose.update(kw)
    return pose


GUARD = P(t=6, h=-4, ua=-35, fa=-95, ub=-15, fb=-105, tf=-16, sf=14, tb=16, sb=8, hy=-0.02)
STAND = P(t=3, h=-2, ua=-8, fa=-20, ub=8, fb=-25, tf=-6, sf=4, tb=7, sb=3)
CROUCH = P(t=22, h=-10, ua=25, fa=-60, ub=35, fb=-60, tf=-55, sf=80, tb=-20, sb=75, hy=-0.2)
AIR_UP = P(t=-4, h=4, ua=-150, fa=-20, ub=-120, fb=-30, tf=-85, sf=100, tb=-10, sb=95, hy=0.08)
AIR_DOWN = P(t=8, h=-6, ua=-110, fa=-10, ub=80, fb=-20, tf=-25, sf=25, tb=18, sb=35)
LYING = P(hr=-90, hy=-0.72, hx=0.25, t=0, h=10, ua=-30, fa=-20, ub=20, fb=-10, tf=-10,
          sf=10, tb=5, sb=15)

# Clip tables: (duration, loop, [(time, pose), ...], [shoot event times]). A loop's last key
# repeats its first, so it wraps without a hitch.


def loop(duration, poses):
    step = duration / len(poses)
    keys = [(i * step, p) for i, p in enumerate(poses)]
    return keys + [(duration, poses[0])]


def bare_clips():
    run_a = P(t=16, h=-10, ua=45, fa=-80, ub=-60, fb=-85, tf=-55, sf=35, tb=40, sb=70, hy=-0.02)
    run_p = P(t=14, h=-8, ua=0, fa=-90, ub=0, fb=-90, tf=-10, sf=80, tb=5, sb=20, hy=0.05)
    run_b = P(t=16, h=-10, ua=-60, fa=-85, ub=45, fb=-80, tf=40, sf=70, tb=-55, sb=35, hy=-0.02)
    run_q = P(t=14, h=-8, ua=0, fa=-90, ub=0, fb=-90, tf=5, sf=20, tb=-10, sb=80, hy=0.05)
    walk_a = P(t=4, h=-3, ua=20, fa=-25, ub=-20, fb=-25, tf=-25, sf=10, tb=20, sb=25)
    walk_p = P(t=3, h=-2, ua=0, fa=-20, ub=0, fb=-20, tf=-2, sf=30, tb=0, sb=5, hy=0.03)
    walk_b = P(t=4, h=-3, ua=-20, fa=-25, ub=20, fb=-25, tf=20, sf=25, tb=-25, sb=10)
    walk_q = P(t=3, h=-2, ua=0, fa=-20, ub=0, fb=-20, tf=0, sf=5, tb=-2, sb=30, hy=0.03)
    breathe = P(GUARD, t=9, hy=-0.05, ua=-32, ub=-12, tf=-18, sf=18, tb=18, sb=12)
    jab_wind = P(GUARD, t=2, ua=-30, fa=-115, ub=-20, fb=-110)
    jab_hit = P(GUARD, t=18, h=-10, ua=-92, fa=-4, ub=10, fb=-120, hx=-0.08, tf=-24, tb=22)
    cross_wind = P(GUARD, t=0, ub=-5, fb=-120, ua=-45, fa=-100)
    cross_hit = P(GUARD, t=28, h=-14, ub=-95, fb=-2, ua=-10, fa=-110, hx=-0.12, tf=-28, sf=22,
                  tb=28, sb=6)
    kick_chamber = P(GUARD, t=-8, ua=-50, fa=-80, tf=-85, sf=100, tb=6, sb=6, hy=0.02)
    kick_hit = P(GUARD, t=-16, h=6, ua=-30, fa=-90, ub=30, fb=-60, tf=-95, sf=4, tb=10, sb=2,
                 hx=0.04, hy=0.03)
    high_chamber = P(GUARD, t=-12, hr=8, ua=-60, fa=-60, tf=-110, sf=120, tb=10, sb=8, hy=0.04)
    high_hit = P(GUARD, t=-28, h=14, hr=12, ua=20, fa=-40, ub=50, fb=-40, tf=-135, sf=2, tb=18,
                 sb=4, hy=0.06)
    return {
        "idle": (1.0, True, [(0, GUARD), (0.5, breathe), (1.0, GUARD)], []),
        "run": (0.48, True, loop(0.48, [run_a, run_p, run_b, run_q]), []),
        "walk": (0.8, True, loop(0.8, [walk_a, walk_p, walk_b, walk_q]), []),
        "jump_1": (0.15, False, [(0, GUARD), (0.15, CROUCH)], []),
        "jump_2": (0.4, True, loop(0.4, [AIR_UP, P(AIR_UP, tf=-90, sf=105, ua=-160, ub=-130)]),
                   []),
        "jump_3": (0.2, False, [(0, AIR_UP), (0.2, AIR_DOWN)], []),
        "jump_4": (0.4, True, loop(0.4, [AIR_DOWN, P(AIR_DOWN, ua=-120, ub=95, tf=-30,
                                                     tb=25)]), []),
        "attack_1": (0.28, False, [(0, GUARD), (0.07, jab_wind), (0.12, jab_hit), (0.18, jab_hit),
                                   (0.28, GUARD)], [0.12]),
        "attack_2": (0.3, False, [(0, GUARD), (0.08, cross_wind), (0.13, cross_hit),
                                  (0.2, cross_hit), (0.3, GUARD)], [0.13]),
        "attack_3": (0.36, False, [(0, GUARD), (0.1, kick_chamber), (0.16, kick_hit),
                                   (0.24, kick_hit), (0.36, GUARD)], [0.16]),
        "attack_4": (0.42, False, [(0, GUARD), (0.12, high_chamber), (0.19, high_hit),
                                   (0.28, high_hit), (0.42, GUARD)], [0.19]),
        "air_kick_1": (0.18, False, [(0, AIR_DOWN), (0.18, P(AIR_DOWN, t=-10, tf=-70, sf=100,
                                                            tb=20, sb=60, ua=-80, ub=-40))],
                       [0.16]),
        "air_kick_2": (0.3, True, loop(0.3, [
            P(t=-22, h=12, ua=-60, fa=-60, ub=-30, fb=-70, tf=-72, sf=-2, tb=30, sb=70),
            P(t=-24, h=12, ua=-66, fa=-54, ub=-36, fb=-64, tf=-76, sf=-2, tb=34, sb=74)]),
                       [0.05]),
        "air_kick_3": (0.3, False, [(0, P(t=-22, tf=-72, sf=-2, tb=30, sb=70, ua=-60, fa=-60)),
                                    (0.1, P(t=-10, tf=-40, sf=30, tb=30, sb=40, ua=-100, ub=-60)),
                                    (0.3, AIR_DOWN)], []),
        "high_kick_1": (0.15, False, [(0, AIR_DOWN), (0.15, P(t=20, h=-10, ua=-20, fa=-100,
                                                              ub=-10, fb=-100, tf=-100, sf=120,
                                                              tb=-70, sb=120, hy=0.1))], []),
        "high_kick_2": (0.3, True, loop(0.3, [
            P(t=-30, h=16, hr=20, ua=30, fa=-30, ub=50, fb=-30, tf=-160, sf=0, tb=30, sb=60,
              hy=0.1),
            P(t=-34, h=18, hr=26, ua=36, fa=-24, ub=56, fb=-24, tf=-168, sf=0, tb=36, sb=64,
              hy=0.1)]), []),
        "high_kick_3": (0.25, False, [(0, P(t=-30, hr=20, tf=-160, sf=0, tb=30, sb=60, ua=30,
                                            ub=50)), (0.25, AIR_DOWN)], []),
        "get_hit_1": (0.3, False, [(0, GUARD), (0.06, P(GUARD, t=-22, h=36, ua=-5, fa=-50,
                                                        ub=10, fb=-60, hx=0.12)), (0.3, GUARD)], []),
        "get_hit_2": (0.32, False, [(0, GUARD), (0.07, P(GUARD, t=38, h=-22, ua=10, fa=-90,
                                                         ub=20, fb=-90, tf=-30, sf=40, tb=10,
                                                         sb=30, hy=-0.1, hx=0.06)),
                                    (0.32, GUARD)], []),
        "get_hit_3": (0.38, False, [(0, GUARD), (0.08, P(GUARD, t=-30, h=30, ua=40, fa=-20,
                                                         ub=60, fb=-20, tf=-40, sf=30, tb=20,
                                                         sb=10, hx=0.14, hy=0.04)),
                                    (0.38, GUARD)], []),
        "fall_1": (0.35, False, [(0, P(t=-20, h=20, ua=40, ub=60)),
                                 (0.35, P(hr=-60, t=-10, h=20, ua=-120, fa=-20, ub=-150, fb=-10,
                                          tf=-60, sf=30, tb=-40, sb=40, hy=0.1))], []),
        "fall_2": (0.3, True, loop(0.3, [
            P(hr=-70, t=-10, h=20, ua=-130, fa=-20, ub=-160, fb=-10, tf=-70, sf=40, tb=-40,
              sb=50, hy=0.1),
            P(hr=-76, t=-12, h=24, ua=-110, fa=-40, ub=-140, fb=-30, tf=-50, sf=20, tb=-60,
              sb=60, hy=0.1)]), []),
        "fall_3": (0.3, False, [(0, P(hr=-70, t=-10, h=20, ua=-120, ub=-150, tf=-60, sf=30,
                                      tb=-40, sb=40)), (0.12, P(LYING, hy=-0.66, h=20)),
                                (0.3, LYING)], []),
        "fall_5": (0.5, False, [(0, LYING), (0.2, P(hr=-30, hy=-0.35, hx=0.1, t=30, h=-10,
                                                    ua=20, fa=-30, ub=30, fb=-20, tf=-70, sf=110,
                                                    tb=-40, sb=120)),
                                (0.36, CROUCH), (0.5, GUARD)], []),
        "power_1": (0.5, False, [(0, GUARD), (0.1, P(CROUCH, hy=-0.12, ua=60, fa=-120, ub=70,
                                                     fb=-120, t=10, h=-4, tf=-35, sf=50, tb=30,
                                                     sb=30)),
                                 (0.3, P(CROUCH, hy=-0.14, ua=64, fa=-124, ub=74, fb=-124, t=12,
                                         h=-4, tf=-35, sf=50, tb=30, sb=30, hx=0.015)),
                                 (0.5, P(CROUCH, hy=-0.14, ua=62, fa=-122, ub=72, fb=-122, t=12,
                                         h=-4, tf=-35, sf=50, tb=30, sb=30, hx=-0.015))], []),
        "power_2": (0.3, False, loop(0.3, [
            P(CROUCH, hy=-0.14, ua=62, fa=-122, ub=72, fb=-122, t=12, h=-4, tf=-35, sf=50, tb=30,
              sb=30, hx=0.02),
            P(CROUCH, hy=-0.13, ua=66, fa=-126, ub=76, fb=-126, t=12, h=-6, tf=-35, sf=50, tb=30,
              sb=30, hx=-0.02)]), []),
        "power_3": (0.4, True, loop(0.4, [
            P(CROUCH, hy=-0.1, ua=-150, fa=-30, ub=-160, fb=-30, t=-6, h=6, tf=-35, sf=45,
              tb=30, sb=30, hx=0.02),
            P(CROUCH, hy=-0.09, ua=-156, fa=-24, ub=-166, fb=-24, t=-8, h=8, tf=-35, sf=45,
              tb=30, sb=30, hx=-0.02)]), []),
        "power_4": (0.4, False, [(0, P(CROUCH, hy=-0.12, ua=62, fa=-122, t=12)),
                                 (0.08, P(GUARD, t=30, h=-16, ua=-95, fa=0, ub=30, fb=-60, tf=-40,
                                          sf=30, tb=40, sb=4, hx=-0.25)),
                                 (0.25, P(GUARD, t=30, h=-16, ua=-95, fa=0, ub=30, fb=-60,
                                          tf=-40, sf=30, tb=40, sb=4, hx=-0.25)),
                                 (0.4, GUARD)], [0.08]),
        "power_5": (0.5, False, [(0, P(CROUCH, hy=-0.1, ua=-150, ub=-160, t=-6)),
                                 (0.1, P(CROUCH, hy=-0.2, t=30, ua=40, fa=-130, ub=40,
                                         fb=-130)),
                                 (0.2, P(t=-20, h=12, ua=-175, fa=-5, ub=-165, fb=-10, tf=-40,
                                         sf=50, tb=20, sb=40, hy=0.3)),
                                 (0.34, P(t=-20, h=12, ua=-175, fa=-5, ub=-165, fb=-10, tf=-40,
                                          sf=50, tb=20, sb=40, hy=0.3)),
                                 (0.5, GUARD)], [0.2]),
        "die": (1.0, True, [(0, LYING), (0.5, P(LYING, h=16, ua=-36, tf=-14)), (1.0, LYING)], []),
    }


def sword_clips():
    """Sword moves that replace the bare ones; the rest reuse the bare poses with the blade."""
    ready = P(GUARD, ua=-20, fa=-50, w=0)
    over_wind = P(GUARD, t=-8, h=4, ua=-175, fa=-20, ub=-30, fb=-90)
    over_hit = P(GUARD, t=26, h=-12, ua=-60, fa=-10, ub=20, fb=-60, tf=-30, sf=26, tb=26, sb=6,
                 hx=-0.1)
    back_wind = P(GUARD, t=-4, ua=40, fa=-90, w=200)
    back_hit = P(GUARD, t=20, h=-8, ua=-120, fa=-20, w=100, ub=30, fb=-50, tf=-28, tb=26,
                 hx=-0.1)
    thrust_wind = P(GUARD, t=-6, ua=20, fa=-110, w=90)
    thrust_hit = P(GUARD, t=24, h=-10, ua=-88, fa=-2, w=90, ub=40, fb=-30, tf=-34, sf=24, tb=34,
                   sb=4, hx=-0.2)
    spin_wind = P(CROUCH, hy=-0.14, ua=50, fa=-40, w=40)
    spin_hit = P(t=-18, h=10, ua=-200, fa=-10, w=-20, ub=-40, fb=-60, tf=-60, sf=60, tb=20,
                 sb=40, hy=0.25)
    return {
        "idle": (1.0, True, [(0, ready), (0.5, P(ready, t=9, hy=-0.05, ua=-18)), (1.0, ready)],
                 []),
        "attack_1": (0.3, False, [(0, ready), (0.08, over_wind), (0.13, over_hit),
                                  (0.2, over_hit), (0.3, ready)], [0.13]),
        "attack_2": (0.32, False, [(0, ready), (0.09, back_wind), (0.14, back_hit),
                                   (0.21, back_hit), (0.32, ready)], [0.14]),
        "attack_3": (0.38, False, [(0, ready), (0.1, thrust_wind), (0.16, thrust_hit),
                                   (0.26, thrust_hit), (0.38, ready)], [0.16]),
        "attack_4": (0.45, False, [(0, ready), (0.12, spin_wind), (0.2, spin_hit),
                                   (0.3, P(spin_hit, hy=0.2)), (0.45, ready)], [0.2]),
        "power_4": (0.4, False, [(0, P(CROUCH, hy=-0.12, ua=50, fa=-110, w=90)),
                                 (0.08, P(thrust_hit, t=30, hx=-0.35)),
                                 (0.25, P(thrust_hit, t=30, hx=-0.35)), (0.4, ready)], [0.08]),
        "power_5": (0.5, False, [(0, P(CROUCH, hy=-0.1, ua=-170, fa=-10)),
                                 (0.1, P(CROUCH, hy=-0.2, ua=-200, fa=-10, t=-10)),
                                 (0.2, P(over_hit, t=40, ua=-40, hy=-0.05, hx=-0.2)),
                                 (0.34, P(over_hit, t=40, ua=-40, hy=-0.05, hx=-0.2)),
                                 (0.5, ready)], [0.2]),
    }


def punch_clips():
    ready = P(GUARD, ua=-40, fa=-100, ub=-25, fb=-110)
    jab_hit = P(GUARD, t=20, h=-10, ua=-95, fa=0, ub=-10, fb=-120, hx=-0.12, tf=-26, tb=24)
    hook_wind = P(GUARD, t=-4, ub=30, fb=-100, ua=-50, fa=-100)
    hook_hit = P(GUARD, t=34, h=-16, ub=-110, fb=-10, ua=-20, fa=-110, hx=-0.16, tf=-30, sf=26,
                 tb=30, sb=6, hy=0.03)
    dive = P(t=30, h=-14, ua=-110, fa=0, ub=-100, fb=-6, tf=10, sf=40, tb=30, sb=50)
    slam = P(CROUCH, t=40, h=-16, ua=-30, fa=-10, ub=-20, fb=-10, hy=-0.22)
    return {
        "attack_1": (0.3, False, [(0, ready), (0.08, P(ready, ua=-30, fa=-120)), (0.13, jab_hit),
                                  (0.2, jab_hit), (0.3, ready)], [0.13]),
        "attack_2": (0.38, False, [(0, ready), (0.1, hook_wind), (0.16, hook_hit),
                                   (0.25, hook_hit), (0.38, ready)], [0.16]),
        "air_kick_2": (0.3, True, loop(0.3, [dive, P(dive, ua=-115, ub=-105, t=32)]), [0.05]),
        "air_kick_3": (0.3, False, [(0, dive), (0.08, slam), (0.2, slam), (0.3, GUARD)], [0.08]),
        "power_4": (0.4, False, [(0, P(CROUCH, hy=-0.12, ua=62, fa=-122, ub=72, fb=-122)),
                                 (0.08, P(hook_hit, ua=-95, fa=0, ub=-90, fb=0, hx=-0.3)),
                                 (0.25, P(hook_hit, ua=-95, fa=0, ub=-90, fb=0, hx=-0.3)),
                                 (0.4, ready)], [0.08]),
    }


def gun_clips():
    aim = P(GUARD, ua=-55, fa=-35)
    shot = P(GUARD, t=0, h=-4, ua=-90, fa=0, ub=-10, fb=-100)
    kick = P(shot, ua=-98, t=-6, hx=0.05)
    return {
        "idle": (1.0, True, [(0, aim), (0.5, P(aim, t=9, hy=-0.05, ua=-52)), (1.0, aim)], []),
        "attack_1": (0.25, False, [(0, aim), (0.05, shot), (0.09, kick), (0.25, shot)], [0.05]),
        "attack_2": (0.2, True, [(0, shot), (0.04, kick), (0.2, shot)], [0.02]),
        "air_kick_1": (0.18, False, [(0, AIR_DOWN), (0.06, P(AIR_DOWN, ua=-95, fa=0)),
                                     (0.18, P(AIR_DOWN, ua=-100, fa=0, t=-6))], [0.06]),
    }


# Arm poses a weapon holder keeps while moving, so the weapon stays pointed forward.
CARRY = {"sword": {"ua": -20, "fa": -50}, "gun": {"ua": -55, "fa": -35}}
CARRY_CLIPS = {"run", "walk", "jump_1", "jump_2", "jump_3", "jump_4"}

GENERAL = ["idle", "run", "walk", "jump_1", "jump_2", "jump_3", "jump_4", "attack_1", "attack_2",
           "attack_3", "attack_4", "air_kick_1", "air_kick_2", "air_kick_3", "high_kick_1",
           "high_kick_2", "high_kick_3", "get_hit_1", "get_hit_2", "get_hit_3", "fall_1",
           "fall_2", "fall_3", "fall_5", "die"]
POWER = ["power_1", "power_2", "power_3", "power_4", "power_5"]
WEAPONS = ["punch", "sword", "gun"]

# Animations whose strikes land through "shoot" events; every other clip carries none. The air
# kick shoots only with the gun (shots) and the fists (their air punch): bare feet and the sword
# strike with the kick's own circle, and a shot there would hit the first fighter twice.
STRIKE_BASES = {"attack_1", "attack_2", "attack_3", "attack_4", "power_4", "power_5"}
AIR_SHOOT_BASES = {"air_kick_1", "air_kick_2"}
EYE_BY_BASE = {"get_hit_1": "eye_hit", "get_hit_2": "eye_hit", "get_hit_3": "eye_hit",
               "fall_1": "eye_hit", "fall_2": "eye_hit", "fall_3": "eye_hit", "die": "eye_ko"}


def variant_names():
    """(animation name, base, weapon or None, gold)."""
    out = []
    for base in GENERAL:
        out.append((base, base, None, False))
        for w in WEAPONS:
            if w == "punch" and base in ("attack_3", "attack_4"):
                continue  # the fists weapon plays attack_1_punch / attack_2_punch there
            for gold in (False, True):
                out.append((f"{base}_{w}{'2' if gold else ''}", base, w, gold))
    for base in POWER:
        out.append((base, base, None, False))
        for w in ("punch", "sword"):
            for gold in (False, True):
                out.append((f"{base}_{w}{'2' if gold else ''}", base, w, gold))
    return out


def _bone_timelines(keys):
    used = set()
    for _, pose in keys:
        used.update(pose.keys())
    bones = {}
    for short, bone in BONE_KEYS.items():
        if short not in used:
            continue
        bones.setdefault(bone, {})["rotate"] = [
            {"time": round(t, 3), "value": round(pose.get(short, 0), 2), "curve": "smooth"}
            for t, pose in keys]
    if "hx" in used or "hy" in used:
        bones.setdefault("hip", {})["translate"] = [
            {"time": round(t, 3), "x": round(pose.get("hx", 0), 3),
             "y": round(pose.get("hy", 0), 3), "curve": "smooth"} for t, pose in keys]
    return bones


def _slot_key(name):
    return [{"time": 0, "name": name}]


def build_animation(base, weapon, gold):
    table = {}
    table.update(bare_clips())
    if weapon == "sword":
        table.update(sword_clips())
    elif weapon == "punch":
        table.update(punch_clips())
    elif weapon == "gun":
        table.update(gun_clips())
    duration, _looping, keys, events = table[base]
    carry = CARRY.get(weapon)
    if carry and base in CARRY_CLIPS:
        keys = [(t, P(pose, **carry)) for t, pose in keys]
    anim = {"duration": duration, "bones": _bone_timelines(keys)}

    gloves = "glove_gold" if gold else "glove"
    held = {"sword": "sword_gold" if gold else "sword", "gun": "gun_gold" if gold else "gun"}
    slots = {
        "weapon": {"attachment": _slot_key(held.get(weapon))},
        "glove_f": {"attachment": _slot_key(gloves if weapon == "punch" else None)},
        "glove_b": {"attachment": _slot_key(gloves if weapon == "punch" else None)},
        "eye": {"attachment": _slot_key(EYE_BY_BASE.get(base, "eye"))},
        "aura": {"attachment": _slot_key(None)},
        "shine": {"attachment": _slot_key(None)},
        "muzzle": {"attachment": _slot_key(None)},
    }
    if weapon == "gun" and base in STRIKE_BASES:
        # A flash at the muzzle for the few frames after each shot.
        keys = []
        for t in events:
            keys += [{"time": round(t, 3), "name": "flash"},
                     {"time": round(min(t + 0.05, duration), 3), "name": None}]
        slots["muzzle"]["attachment"] = [{"time": 0, "name": None}] + keys
    if gold and weapon in held:
        # The advert weapon twinkles: the sparkle fades in and out over every play.
        half = round(duration / 2, 3)
        slots["shine"] = {"attachment": _slot_key("shine_gun" if weapon == "gun" else "shine"),
                          "color": [{"time": 0, "color": "#ffffff20"},
                                    {"time": half, "color": "#ffffffff"},
                                    {"time": duration, "color": "#ffffff20"}]}
    if gold and weapon == "punch":
        slots["glove_f"]["color"] = [{"time": 0, "color": "#ffffffff"},
                                     {"time": round(duration / 2, 3), "color": "#fff6c8ff"},
                                     {"time": duration, "color": "#ffffffff"}]
    if base.startswith("power_"):
        # The charge glows around the body and flashes out on release.
        aura = "#ffe16a" if not gold else "#ffd23f"
        if base == "power_1":
            colors = [(0, aura + "00"), (duration, aura + "50")]
        elif base in ("power_2", "power_3"):
            colors = [(0, aura + "60"), (duration / 2, aura + "e0"), (duration, aura + "60")]
        else:
            colors = [(0, aura + "ff"), (duration * 0.6, aura + "80"), (duration, aura + "00")]
        slots["aura"] = {"attachment": _slot_key("aura"),
                         "color": [{"time": round(t, 3), "color": c} for t, c in colors]}
    anim["slots"] = slots
    if (base in STRIKE_BASES or (base in AIR_SHOOT_BASES and weapon in ("gun", "punch"))
            or (base == "air_kick_3" and weapon == "punch")):
        anim["events"] = [{"time": t, "name": "shoot"} for t in events]
    return anim


def build():
    bones = []
    for name, parent, x, y, length in BONES:
        b = {"name": name}
        if parent:
            b.update({"parent": parent, "x": x, "y": y, "rotation": 0, "length": length})
        bones.append(b)
    slots = []
    for name, bone, att in SLOTS:
        s = {"name": name, "bone": bone}
        if att:
            s["attachment"] = att
        slots.append(s)
    default_atts = default_attachments()
    # Each slot lists the attachments it can show; shared drawings appear under several slots.
    by_slot = {
        "aura": ["aura"], "cape": ["cape"], "arm_b_upper": ["upper_arm"],
        "arm_b_lower": ["forearm"], "glove_b": ["glove", "glove_gold"],
        "leg_b_upper": ["thigh"], "leg_b_lower": ["shin"], "body": ["body"],
        "pattern": ["pattern"], "belt": ["belt"], "head": ["head"],
        "eye": ["eye", "eye_hit", "eye_ko"], "mask": ["mask"], "helmet": ["helmet"],
        "leg_f_upper": ["thigh"], "leg_f_lower": ["shin"], "arm_f_upper": ["upper_arm"],
        "shoulder": ["shoulder"], "weapon": ["sword", "sword_gold", "gun", "gun_gold"],
        "shine": ["shine", "shine_gun"], "muzzle": ["flash"], "arm_f_lower": ["forearm"], "glove_f": ["glove", "glove_gold"],
    }
    default = {"palette": palette("#8a8f99"),
               "attachments": {slot: {a: default_atts[a] for a in atts}
                               for slot, atts in by_slot.items()}}
    skins = {"default": default}
    for name, skin in list(team_skins().items()) + list(set_skins().items()):
        skins[name] = skin
    # The limbs behind the body are drawn a shade darker so the near side reads first.
    for skin in skins.values():
        pal = skin["palette"]
        atts = skin.setdefault("attachments", {})
        for slot, att, width, color in (("arm_b_upper", "upper_arm", ARM_W, "sleeve"),
                                        ("leg_b_upper", "thigh", LEG_W, "pants")):
            length = 0.28 if att == "upper_arm" else 0.44
            atts.setdefault(slot, {})[att] = {
                "shapes": limb(length, width, shade(pal[color], 0.78))}
        atts.setdefault("arm_b_lower", {})["forearm"] = {
            "shapes": limb(0.28, ARM_W, shade(pal["sleeve"], 0.78)) +
            [circle(0, -0.28, 0.09, shade(pal["skin"], 0.88), "$outline", 0.035)]}
        atts.setdefault("leg_b_lower", {})["shin"] = {
            "shapes": limb(0.42, LEG_W, shade(pal["pants"], 0.78)) +
            [ellipse(-0.05, -0.43, 0.13, 0.065, shade(pal["boot"], 0.85), "$outline", 0.035)]}
    animations = {name: build_animation(base, weapon, gold)
                  for name, base, weapon, gold in variant_names()}
    return {"bones": bones, "slots": slots, "skins": skins, "animations": animations}
