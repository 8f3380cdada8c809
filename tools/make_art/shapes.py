"""Shape helpers and the JSON writer shared by every art generator.

Coordinates are whatever space the caller draws in: bone-local units (y up) for rigs, pixels
(y down) for sprites. Numbers are rounded so that regenerated files diff cleanly.
"""

import json
import math
import os


def _r(v):
    v = round(float(v), 3)
    return int(v) if v == int(v) else v


def _paint(shape, fill=None, stroke=None, sw=None):
    if fill is not None:
        shape["fill"] = fill
    if stroke is not None:
        shape["stroke"] = stroke
        shape["strokeWidth"] = _r(sw if sw is not None else 1)
    return shape


def rect(x, y, w, h, fill=None, stroke=None, sw=None, radius=0):
    s = {"type": "rect", "x": _r(x), "y": _r(y), "w": _r(w), "h": _r(h)}
    if radius:
        s["radius"] = _r(radius)
    return _paint(s, fill, stroke, sw)


def circle(x, y, r, fill=None, stroke=None, sw=None):
    return _paint({"type": "circle", "x": _r(x), "y": _r(y), "r": _r(r)}, fill, stroke, sw)


def ellipse(x, y, rx, ry, fill=None, stroke=None, sw=None):
    return _paint({"type": "ellipse", "x": _r(x), "y": _r(y), "rx": _r(rx), "ry": _r(ry)},
                  fill, stroke, sw)


def polygon(points, fill=None, stroke=None, sw=None):
    flat = [_r(c) for p in points for c in p]
    return _paint({"type": "polygon", "points": flat}, fill, stroke, sw)


def line(points, width, color):
    # A line is painted with one colour; both keys carry it so that either reading agrees.
    flat = [_r(c) for p in points for c in p]
    return {"type": "line", "points": flat, "width": _r(width), "stroke": color}


def gradient(x, y, w, h, top, bottom, direction="vertical"):
    return {"type": "gradient", "x": _r(x), "y": _r(y), "w": _r(w), "h": _r(h), "from": top,
            "to": bottom, "direction": direction}


def stripes(x, y, w, h, colors, direction="horizontal"):
    return {"type": "stripes", "x": _r(x), "y": _r(y), "w": _r(w), "h": _r(h),
            "colors": list(colors), "direction": direction}


def outlined_line(points, width, color, outline, border):
    """A bold limb: a dark line with the coloured line laid over it."""
    return [line(points, width + 2 * border, outline), line(points, width, color)]


def star_points(cx, cy, outer, inner, n=5, angle=90.0, y_down=False):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(angle + i * 180.0 / n)
        dy = r * math.sin(a)
        pts.append((cx + r * math.cos(a), cy - dy if y_down else cy + dy))
    return pts


def arc_points(cx, cy, r, a0, a1, steps=12, y_down=False):
    pts = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        dy = r * math.sin(a)
        pts.append((cx + r * math.cos(a), cy - dy if y_down else cy + dy))
    return pts


def shade(hex_color, factor):
    """Darker (factor < 1) or lighter (factor > 1, mixed toward white) version of a colour."""
    h = hex_color.lstrip("#")
    rgb = [int(h[i:i + 2], 16) for i in (0, 2, 4)]
    if factor <= 1:
        rgb = [int(c * factor) for c in rgb]
    else:
        t = min(factor - 1, 1)
        rgb = [int(c + (255 - c) * t) for c in rgb]
    return "#" + "".join(f"{c:02x}" for c in rgb) + h[6:8]


def write_json(root, rel_path, data, one_line_keys=()):
    """Writes data as JSON; entries of the top-level keys in one_line_keys get one line each,
    so a large rig stays readable and diffs by animation."""
    path = os.path.join(root, rel_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    compact = dict(separators=(",", ":"))
    parts = []
    for key, value in data.items():
        if key in one_line_keys and isinstance(value, dict):
            inner = ",\n".join(f"    {json.dumps(k)}: {json.dumps(v, **compact)}"
                               for k, v in value.items())
            parts.append(f"  {json.dumps(key)}: {{\n{inner}\n  }}")
        elif key in one_line_keys and isinstance(value, list):
            inner = ",\n".join(f"    {json.dumps(v, **compact)}" for v in value)
            parts.append(f"  {json.dumps(key)}: [\n{inner}\n  ]")
        else:
            parts.append(f"  {json.dumps(key)}: {json.dumps(value, **compact)}")
    with open(path, "w", encoding="utf-8") as f:
        f.write("{\n" + ",\n".join(parts) + "\n}\n")


def sprite(width, height, shapes, ppu=64, pivot=(0.5, 0.5)):
    return {"width": width, "height": height, "pixelsPerUnit": ppu, "pivot": list(pivot),
            "shapes": shapes}
