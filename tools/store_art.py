#!/usr/bin/env python3
"""Draws the store's 36 balls, 36 flippers and 27 backgrounds as SVG files.

    python3 tools/store_art.py [output folder]     (default: resources/art/store)

Each picture is made from a few parameters (colours, a pattern, a motif) and
the item's tier: items 0-17 of the balls and flippers and 0-8 of the
backgrounds are won by video and drawn plain; the next nine are bought with
gems and get shading and a gold trim; the last nine come from chests and get a
glowing rainbow trim and sparkles. A file is named after the item's number and
its catalog name, for example ball_05_tennis_ball.svg. A ball's light is a
picture of its own, one per tier (ball_shine_video.svg and its twins, beside
the output folder), that the game draws unturned over the rolling ball.

The game's rasterizer understands plain shapes, paths and gradients but no
clip paths, so every motif that must stay inside a ball or a flipper is cut to
its outline here (the outlines are convex, which makes that a polygon clip).
Balls stay bright and backgrounds dark under the ball's paths, so a ball is
easy to see on every background; tests/store/StoreArtTest.cpp measures that.
"""

import math
import os
import sys

BALLS = ["default_ball", "soccer_ball", "beach_ball", "volleyball", "penguin_ball", "tennis_ball",
         "watermelon_ball", "candy_ball", "smiley_ball", "cyan_blue_ball", "cyan_green_ball", "cyan_purple_ball",
         "white_blue_red_ball", "yellow_blue_ball", "yellow_red_ball", "horizontal_white_blue_red_ball",
         "horizontal_cyan_purple_ball", "horizontal_yellow_blue_ball", "snowman_ball", "christmas_ornament_ball",
         "christmas_snow_globe_ball", "vinyl_record_ball", "eight_ball", "clock_ball", "eye_ball",
         "jack_skeleton_ball", "bullseye_ball", "baseball", "donut_ball", "burger_ball", "swirling_ball",
         "bomb_ball", "orange_ball", "pizza_ball", "ladybug_ball", "cat_ball"]
FLIPPERS = ["default_flipper", "football_boots_flipper", "rainbow_flipper", "wire_flipper", "fish_in_ice_flipper",
            "candy_cane_flipper", "saw_flipper", "pizza_flipper", "crocodile_flipper", "cyan_blue_flipper",
            "cyan_purple_flipper", "green_white_flipper", "yellow_blue_flipper", "yellow_red_flipper",
            "purple_lilac_flipper", "blue_white_stars_flipper", "red_black_flipper", "red_white_flipper",
            "watermelon_flipper", "cheese_flipper", "pepper_flipper", "skeleton_flipper", "santa_glove_flipper",
            "crossed_metal_flipper", "dog_flipper", "toucan_bird_flipper", "rhino_flipper",
            "blue_yellow_stars_flipper", "knife_flipper", "paperclip_flipper", "duck_flipper",
            "strawberry_flipper", "frosted_glass_flipper", "camo_flipper", "whistle_flipper", "bull_flipper"]
BACKGROUNDS = ["blue_purple_green_bg", "yellow_diamond_pattern_bg", "blue_pig_face_bg", "blue_dotted_pattern_bg",
               "green_player_bg", "green_camo_bg", "orange_unlock_random_bg", "blue_raindrop_pattern_bg",
               "violet_cubes_bg", "pink_diamon_pattern_bg", "orange_spray_pattern_bg", "blue_city_bg",
               "brown_chains_bg", "violet_graffiti_bg", "gray_notched_rows_bg", "violet_player_bg",
               "green_leather_bg", "orange_bricks_bg", "girl_face_bg", "violet_space_bg", "gray_cubes",
               "wall_wave_bg", "panda_bg", "gray_player_bg", "gray_gear_bg", "green_diamond_pattern_bg",
               "red_curtain_pattern_bg"]

VIDEO, GEM, CHEST = "video", "gem", "chest"
INK = "#1b1b2a"
GOLD = "#ffd54a"


def item_tier(n):
    """The tier of a ball or a flipper."""
    return VIDEO if n < 18 else GEM if n < 27 else CHEST


def background_tier(n):
    return VIDEO if n < 9 else GEM if n < 18 else CHEST


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def attrs(kw):
    return "".join(' %s="%s"' % (k.rstrip("_").replace("_", "-"), fmt(v) if isinstance(v, float) else v)
                   for k, v in kw.items())


class Doc:
    """One SVG picture: its gradients and its shapes, in drawing order."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.defs, self.body = [], []

    def add(self, text):
        self.body.append(text)

    def gradient(self, kind, stops, **kw):
        """A gradient over the shape's box; the rasterizer reads box fractions only as percentages."""
        gid = "g%d" % len(self.defs)
        kw = {k: "%s%%" % fmt(100.0 * v) for k, v in kw.items()}
        stop_text = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            fmt(o), c, ' stop-opacity="%s"' % fmt(a) if a < 1 else "") for o, c, a in
            ((s + (1,)) if len(s) == 2 else s for s in stops))
        self.defs.append('<%sGradient id="%s"%s>%s</%sGradient>' % (kind, gid, attrs(kw), stop_text, kind))
        return "url(#%s)" % gid

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        return self.gradient("linear", stops, x1=x1, y1=y1, x2=x2, y2=y2)

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        extra = {} if fx is None else {"fx": fx, "fy": fy}
        return self.gradient("radial", stops, cx=cx, cy=cy, r=r, **extra)

    def circle(self, cx, cy, r, fill, **kw):
        self.add('<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>' % (fmt(cx), fmt(cy), fmt(r), fill, attrs(kw)))

    def ellipse(self, cx, cy, rx, ry, fill, **kw):
        self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s/>' % (
            fmt(cx), fmt(cy), fmt(rx), fmt(ry), fill, attrs(kw)))

    def rect(self, x, y, w, h, fill, **kw):
        self.add('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"%s/>' % (
            fmt(x), fmt(y), fmt(w), fmt(h), fill, attrs(kw)))

    def path(self, d, fill="none", **kw):
        self.add('<path d="%s" fill="%s"%s/>' % (d, fill, attrs(kw)))

    def poly(self, points, fill, **kw):
        if len(points) >= 3:
            self.add('<polygon points="%s" fill="%s"%s/>' % (
                " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points), fill, attrs(kw)))

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '<defs>%s</defs>\n%s\n</svg>\n' % (self.width, self.height, self.width, self.height,
                                                   "".join(self.defs), "\n".join(self.body)))


# Geometry ---------------------------------------------------------------

def clip(subject, window):
    """The part of polygon `subject` inside the convex, counter-clockwise polygon `window`."""
    out = list(subject)
    for i in range(len(window)):
        ax, ay = window[i]
        bx, by = window[(i + 1) % len(window)]
        inside = lambda p: (bx - ax) * (p[1] - ay) - (by - ay) * (p[0] - ax) >= 0
        source, out = out, []
        for j in range(len(source)):
            p, q = source[j], source[(j + 1) % len(source)]
            if inside(q):
                if not inside(p):
                    out.append(cross(p, q, (ax, ay), (bx, by)))
                out.append(q)
            elif inside(p):
                out.append(cross(p, q, (ax, ay), (bx, by)))
        if not out:
            break
    return out


def cross(p, q, a, b):
    dx, dy = q[0] - p[0], q[1] - p[1]
    ex, ey = b[0] - a[0], b[1] - a[1]
    den = dx * ey - dy * ex
    t = ((a[0] - p[0]) * ey - (a[1] - p[1]) * ex) / den if den else 0
    return (p[0] + t * dx, p[1] + t * dy)


def ccw(points):
    area = sum(points[i][0] * points[(i + 1) % len(points)][1] - points[(i + 1) % len(points)][0] * points[i][1]
               for i in range(len(points)))
    return points if area > 0 else points[::-1]


def circle_points(cx, cy, r, n=72, start=0.0):
    return [(cx + r * math.cos(start + 2 * math.pi * i / n), cy + r * math.sin(start + 2 * math.pi * i / n))
            for i in range(n)]


def sector(cx, cy, r1, r2, a0, a1, n=40):
    """An annulus sector between radii r1 < r2 and angles a0..a1 (degrees)."""
    outer = [(cx + r2 * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
              cy + r2 * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]
    inner = [(cx + r1 * math.cos(math.radians(a1 - (a1 - a0) * i / n)),
              cy + r1 * math.sin(math.radians(a1 - (a1 - a0) * i / n))) for i in range(n + 1)]
    return outer + inner if r1 > 0 else outer + [(cx, cy)]


def star_points(cx, cy, r_out, r_in, points=5, turn=-90.0):
    return [(cx + (r_out if i % 2 == 0 else r_in) * math.cos(math.radians(turn + 180.0 * i / points)),
             cy + (r_out if i % 2 == 0 else r_in) * math.sin(math.radians(turn + 180.0 * i / points)))
            for i in range(2 * points)]


def band(x0, x1, y_of, thickness, n=40):
    """A wavy band along x whose centre line is y_of(x)."""
    top = [(x0 + (x1 - x0) * i / n, y_of(x0 + (x1 - x0) * i / n) - thickness / 2) for i in range(n + 1)]
    bottom = [(x, y + thickness) for x, y in reversed(top)]
    return top + bottom


def box(x, y, w, h):
    return [(x, y), (x, y + h), (x + w, y + h), (x + w, y)]


def sparkle(doc, cx, cy, r, fill="#ffffff", opacity=1.0):
    doc.poly(star_points(cx, cy, r, r * 0.28, 4), fill, fill_opacity=opacity)


class Canvas:
    """Draws shapes into a doc cut to a convex outline."""

    def __init__(self, doc, outline):
        self.doc, self.outline = doc, ccw(outline)

    def poly(self, points, fill, **kw):
        self.doc.poly(clip(ccw(points), self.outline), fill, **kw)


# Balls -------------------------------------------------------------------

C, R = 64.0, 60.0


def ball_canvas(doc):
    return Canvas(doc, circle_points(C, C, R, 120))


def stripes_vertical(colours, count):
    w = 2 * R / count
    return [(box(C - R + i * w, 0, w, 128), colours[i % len(colours)]) for i in range(count)]


def stripes_horizontal(colours, count):
    h = 2 * R / count
    return [(box(0, C - R + i * h, 128, h), colours[i % len(colours)]) for i in range(count)]


def draw_basketball(doc, cv):
    doc.circle(C, C, 61, doc.radial([(0, "#ffab4a"), (0.55, "#f07a1a"), (1, "#b8500c")], 0.38, 0.34, 0.75))
    seam = dict(stroke=INK, stroke_width="4.5", stroke_linecap="round")
    doc.path("M3.5 64 H124.5 M64 3.5 V124.5 M22 19 C46 40 46 88 22 109 M106 19 C82 40 82 88 106 109", **seam)


def draw_soccer(doc, cv):
    doc.circle(C, C, R, "#f4f4f4")
    cv.poly(circle_points(C, C, 20, 5, -math.pi / 2), INK)
    for k in range(5):
        a = -math.pi / 2 + math.pi / 5 + 2 * math.pi * k / 5
        cx, cy = C + 52 * math.cos(a), C + 52 * math.sin(a)
        cv.poly(circle_points(cx, cy, 17, 5, a), INK)
        doc.path("M%s %s L%s %s" % (fmt(C + 20 * math.cos(a)), fmt(C + 20 * math.sin(a)),
                                      fmt(C + 36 * math.cos(a)), fmt(C + 36 * math.sin(a))),
                 stroke=INK, stroke_width="3")


def draw_beach(doc, cv):
    colours = ["#ff4d4d", "#ffffff", "#ffd23f", "#ffffff", "#3fa9ff", "#ffffff"]
    for i, c in enumerate(colours):
        cv.poly(sector(C, C, 0, 90, i * 60 - 90, i * 60 - 30), c)
    doc.circle(C, C, 11, "#ffffff", stroke="#cccccc", stroke_width="2")


def draw_volleyball(doc, cv):
    doc.circle(C, C, R, "#fafafa")
    # Three curved panels, each an arc about a point off the ball, with its seam.
    for k, colour in enumerate(["#ffd23f", "#2f6fdb", "#ffd23f"]):
        a = 90 + 120 * k
        ox, oy = C + 95 * math.cos(math.radians(a)), C + 95 * math.sin(math.radians(a))
        cv.poly(sector(ox, oy, 58, 78, a + 130, a + 230), colour)
        cv.poly(sector(ox, oy, 56, 59, a + 130, a + 230), "#6b6b7a")


def draw_penguin(doc, cv):
    doc.circle(C, C, R, "#2d3550")
    doc.ellipse(C, 78, 40, 44, "#ffffff")
    doc.ellipse(C, 40, 34, 24, "#ffffff")
    for x in (50, 78):
        doc.circle(x, 44, 7, INK)
        doc.circle(x + 2, 42, 2.5, "#ffffff")
    doc.poly([(54, 56), (74, 56), (64, 70)], "#ff9f1c")
    doc.ellipse(40, 112, 12, 7, "#ff9f1c")
    doc.ellipse(88, 112, 12, 7, "#ff9f1c")


def draw_tennis(doc, cv):
    doc.circle(C, C, R, "#d9ef3b")
    cv.poly(sector(-18, C, 56, 64, -70, 70), "#ffffff")
    cv.poly(sector(146, C, 56, 64, 110, 250), "#ffffff")


def draw_watermelon(doc, cv):
    doc.circle(C, C, R, "#7bd14c")
    for i in range(5):
        x = 14 + i * 25
        cv.poly([(px, py) for py in range(0, 129, 8) for px in [x + 5 * math.sin(py / 9.0)]] +
                [(px, py) for py in range(128, -1, -8) for px in [x + 11 + 5 * math.sin(py / 9.0)]], "#1f6f2b")


def draw_candy(doc, cv):
    doc.circle(C, C, R, "#ffffff")
    for k in range(6):
        arm = [(C + r * math.cos(math.radians(k * 60 + r * 2.2)), C + r * math.sin(math.radians(k * 60 + r * 2.2)))
               for r in range(0, 90, 6)]
        arm += [(C + r * math.cos(math.radians(k * 60 + 26 + r * 2.2)),
                 C + r * math.sin(math.radians(k * 60 + 26 + r * 2.2))) for r in range(84, -1, -6)]
        cv.poly(arm, "#e63946")
    doc.circle(C, C, 9, "#e63946")


def draw_smiley(doc, cv):
    doc.circle(C, C, R, "#ffd93b")
    doc.ellipse(46, 48, 7, 11, INK)
    doc.ellipse(82, 48, 7, 11, INK)
    doc.poly(sector(C, 60, 30, 38, 20, 160), INK)
    doc.circle(30, 72, 8, "#ff8c69", fill_opacity="0.7")
    doc.circle(98, 72, 8, "#ff8c69", fill_opacity="0.7")


def stripes(kind, colours, count):
    def draw(doc, cv):
        parts = stripes_vertical(colours, count) if kind == "v" else stripes_horizontal(colours, count)
        for shape, colour in parts:
            cv.poly(shape, colour)
    return draw


def draw_snowman(doc, cv):
    doc.circle(C, C, R, doc.radial([(0, "#ffffff"), (0.7, "#e8f1ff"), (1, "#a9c4ea")], 0.4, 0.35, 0.7))
    for x in (48, 80):
        doc.circle(x, 46, 6, INK)
    doc.poly([(62, 58), (68, 58), (98, 66)], "#ff8a1f")
    # A smile of coal.
    for i in range(5):
        doc.circle(C - 22 + i * 11, 82 + 6 * math.sin(math.pi * i / 4), 3.5, INK)
    cv.poly(box(0, 97, 128, 14), "#e63946")
    for x in range(10, 128, 16):
        cv.poly(box(x, 97, 6, 14), "#ffffff")


def draw_ornament(doc, cv):
    doc.circle(C, C, R, doc.radial([(0, "#ff7a8a"), (0.5, "#d7263d"), (1, "#6d0f1e")], 0.35, 0.3, 0.75))
    cv.poly(box(0, 56, 128, 16), doc.linear([(0, "#fff1a8"), (0.5, GOLD), (1, "#b8860b")]))
    for x in range(12, 128, 20):
        cv.poly(star_points(x, 64, 5, 2.2, 4), "#ffffff")
    for cx, cy in ((40, 34), (86, 32), (32, 92), (92, 96), (64, 104)):
        cv.poly(star_points(cx, cy, 7, 2.5, 5), "#ffe08a")
    doc.rect(52, 1, 24, 12, GOLD, rx="3", stroke="#8a6510", stroke_width="2")


def draw_snow_globe(doc, cv):
    doc.circle(C, C, R, doc.radial([(0, "#dff3ff"), (0.6, "#7cc4f5"), (1, "#2e6fb5")], 0.45, 0.35, 0.75))
    cv.poly(band(0, 128, lambda x: 96 + 4 * math.sin(x / 14.0), 40), "#ffffff")
    doc.poly([(64, 44), (46, 76), (56, 76), (42, 96), (86, 96), (72, 76), (82, 76)], "#1f8a4c")
    doc.rect(60, 96, 8, 8, "#7a4a26")
    sparkle(doc, 64, 40, 7, GOLD)
    for i in range(12):
        doc.circle(20 + (i * 37) % 88, 18 + (i * 23) % 60, 2.6, "#ffffff")
    doc.ellipse(44, 30, 16, 8, "#ffffff", fill_opacity="0.5", transform="rotate(-35 44 30)")


def draw_vinyl(doc, cv):
    doc.circle(C, C, R, "#6a7088")
    for r in range(58, 31, -5):
        doc.circle(C, C, r, "none", stroke="#373b4b", stroke_width="1.6")
    cv.poly(sector(C, C, 32, 62, -70, -25), "#d9dff2", fill_opacity="0.55")
    cv.poly(sector(C, C, 32, 62, 110, 155), "#d9dff2", fill_opacity="0.55")
    doc.circle(C, C, 31, doc.radial([(0, "#ffe66d"), (1, "#ff7b29")]))
    doc.poly(sector(C, C, 16, 25, 200, 340), "#d7263d")
    doc.circle(C, C, 4, INK)


def draw_eight(doc, cv):
    doc.circle(C, C, R, doc.radial([(0, "#a9b0cc"), (0.45, "#4a5068"), (1, "#1c1e2a")], 0.35, 0.3, 0.8))
    doc.circle(64, 60, 33, "#ffffff")
    doc.circle(64, 49, 9, "none", stroke=INK, stroke_width="5")
    doc.circle(64, 70, 11, "none", stroke=INK, stroke_width="5")
    doc.ellipse(38, 30, 18, 9, "#ffffff", fill_opacity="0.55", transform="rotate(-35 38 30)")


def draw_clock(doc, cv):
    doc.circle(C, C, R, "#e23b4a")
    doc.circle(C, C, 49, doc.radial([(0, "#ffffff"), (1, "#e7ecf5")]))
    for k in range(12):
        a = math.radians(k * 30)
        r0 = 38 if k % 3 else 34
        doc.path("M%s %s L%s %s" % (fmt(C + r0 * math.cos(a)), fmt(C + r0 * math.sin(a)),
                                      fmt(C + 45 * math.cos(a)), fmt(C + 45 * math.sin(a))),
                 stroke=INK, stroke_width="4" if k % 3 == 0 else "2.5", stroke_linecap="round")
    doc.path("M64 64 L64 32", stroke=INK, stroke_width="5", stroke_linecap="round")
    doc.path("M64 64 L86 76", stroke=INK, stroke_width="5", stroke_linecap="round")
    doc.path("M64 64 L44 92", stroke="#e23b4a", stroke_width="2.5", stroke_linecap="round")
    doc.circle(C, C, 5, GOLD, stroke=INK, stroke_width="2")


def draw_eye(doc, cv):
    doc.circle(C, C, R, doc.radial([(0, "#ffffff"), (0.75, "#f5eeee"), (1, "#e4b9b9")], 0.45, 0.4, 0.7))
    for k in range(7):
        a = math.radians(k * 51 + 10)
        pts = [(C + r * math.cos(a + 0.15 * math.sin(r / 5.0)), C + r * math.sin(a + 0.15 * math.sin(r / 5.0)))
               for r in range(34, 60, 3)]
        doc.path("M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts), stroke="#d9534f",
                 stroke_width="1.6", stroke_opacity="0.7")
    doc.circle(70, 60, 26, doc.radial([(0, "#8fe3ff"), (0.6, "#1e88e5"), (1, "#0d3b80")]))
    doc.circle(70, 60, 11, "#0b0b14")
    doc.circle(62, 52, 6, "#ffffff")


def draw_jack(doc, cv):
    doc.circle(C, C, R, doc.radial([(0, "#ffffff"), (0.8, "#eef0f6"), (1, "#b9bfd2")], 0.45, 0.35, 0.7))
    for x in (42, 86):
        doc.ellipse(x, 52, 14, 18, INK, transform="rotate(%d %d 52)" % (-15 if x < 64 else 15, x))
    doc.poly([(64, 66), (60, 74), (68, 74)], INK)
    doc.path("M28 84 Q64 112 100 84", stroke=INK, stroke_width="3.5")
    for i in range(8):
        x = 34 + i * 8.5
        y = 84 + 22 * math.sin(math.pi * (x - 28) / 72.0) * 0.55
        doc.path("M%s %s L%s %s" % (fmt(x), fmt(y - 7), fmt(x), fmt(y + 7)), stroke=INK, stroke_width="2.5")


def draw_bullseye(doc, cv):
    for i, r in enumerate(range(60, 0, -12)):
        doc.circle(C, C, r, "#e23b4a" if i % 2 == 0 else "#ffffff")
    doc.circle(C, C, 10, doc.radial([(0, "#fff1a8"), (1, "#d99a0b")]))


def draw_baseball(doc, cv):
    doc.circle(C, C, R, doc.radial([(0, "#ffffff"), (0.75, "#f4efe6"), (1, "#cfc6b4")], 0.4, 0.35, 0.7))
    # Each seam is an arc of a circle that meets the ball's edge 42 degrees either side of its axis.
    for ox, a0, a1 in ((-24, -42, 42), (152, 138, 222)):
        r = 62
        doc.path("M%s %s A%d %d 0 0 %d %s %s" % (
            fmt(ox + r * math.cos(math.radians(a0))), fmt(C + r * math.sin(math.radians(a0))), r, r, 1,
            fmt(ox + r * math.cos(math.radians(a1))), fmt(C + r * math.sin(math.radians(a1)))),
            stroke="#d7263d", stroke_width="2.5")
        for k in range(9):
            a = math.radians(a0 + (a1 - a0) * (k + 0.5) / 9)
            x, y = ox + r * math.cos(a), C + r * math.sin(a)
            if math.hypot(x - C, y - C) > R - 9:
                continue
            tx, ty = -math.sin(a), math.cos(a)
            nx, ny = math.cos(a), math.sin(a)
            doc.path("M%s %s L%s %s" % (fmt(x - 6 * nx - 3 * tx), fmt(y - 6 * ny - 3 * ty),
                                          fmt(x + 6 * nx + 3 * tx), fmt(y + 6 * ny + 3 * ty)),
                     stroke="#d7263d", stroke_width="2.5", stroke_linecap="round")


def draw_donut(doc, cv):
    doc.circle(C, C, R, doc.radial([(0, "#f6c07a"), (1, "#b97532")], 0.4, 0.35, 0.7))
    icing = [(C + (48 + 5 * math.sin(a * 7)) * math.cos(a), C + (48 + 5 * math.sin(a * 7)) * math.sin(a))
             for a in [2 * math.pi * i / 90 for i in range(90)]]
    doc.poly(icing, doc.radial([(0, "#ffc2dc"), (1, "#ff5fa2")]))
    doc.circle(C, C, 15, doc.radial([(0, "#7a4a1e"), (1, "#d9a15c")]))
    colours = ["#ffffff", "#4cc9f0", "#ffd23f", "#7bd14c", "#b56cff"]
    for i in range(18):
        a = i * 2.4
        r = 24 + (i * 7) % 20
        x, y = C + r * math.cos(a), C + r * math.sin(a)
        doc.rect(x - 5, y - 1.6, 10, 3.2, colours[i % 5], rx="1.6", transform="rotate(%d %s %s)" % (
            i * 47 % 180, fmt(x), fmt(y)))


def draw_burger(doc, cv):
    layers = [(0, 50, doc.linear([(0, "#ffcf7a"), (1, "#e59a3b")])), (50, 8, "#7bd14c"), (58, 9, "#ffd23f"),
              (67, 18, "#6b3a1e"), (85, 7, "#e23b4a"), (92, 40, doc.linear([(0, "#f2b45e"), (1, "#c4782c")]))]
    for y, h, fill in layers:
        cv.poly(box(0, y, 128, h), fill)
    cv.poly(band(0, 128, lambda x: 55 + 3 * math.sin(x / 5.0), 6), "#5fb83a")
    for i in range(9):
        doc.ellipse(30 + (i * 29) % 68, 18 + (i * 13) % 26, 3.5, 2, "#fff6d6", transform="rotate(%d %d %d)" % (
            i * 40, 30 + (i * 29) % 68, 18 + (i * 13) % 26))


def draw_swirl(doc, cv):
    colours = ["#ff4d6d", "#ff9f1c", "#ffd23f", "#4cd964", "#3fa9ff", "#b56cff"]
    doc.circle(C, C, R, "#ffffff")
    for k, colour in enumerate(colours):
        arm = [(C + r * math.cos(math.radians(k * 60 + r * 3.2)), C + r * math.sin(math.radians(k * 60 + r * 3.2)))
               for r in range(0, 64, 4)]
        arm += [(C + r * math.cos(math.radians(k * 60 + 50 + r * 3.2)),
                 C + r * math.sin(math.radians(k * 60 + 50 + r * 3.2))) for r in range(60, -1, -4)]
        cv.poly(arm, colour)
    doc.circle(C, C, 8, "#ffffff")


def draw_bomb(doc, cv):
    doc.circle(C, C, R, doc.radial([(0, "#c4d2f2"), (0.4, "#5c6a98"), (1, "#1e2540")], 0.35, 0.3, 0.8))
    doc.rect(48, 4, 32, 16, "#9aa3b8", rx="3", stroke=INK, stroke_width="2")
    doc.path("M64 6 Q72 -4 86 6", stroke="#c9a46a", stroke_width="4")
    sparkle(doc, 90, 10, 12, "#ffd23f")
    sparkle(doc, 90, 10, 6, "#ffffff")
    doc.ellipse(40, 44, 20, 12, "#ffffff", fill_opacity="0.6", transform="rotate(-35 40 44)")
    # A warning stripe of hazard yellow round its middle.
    cv.poly(box(0, 70, 128, 18), "#ffd23f")
    for x in range(-10, 128, 16):
        cv.poly([(x, 88), (x + 8, 70), (x + 16, 70), (x + 8, 88)], INK)


def draw_orange(doc, cv):
    doc.circle(C, C, R, doc.radial([(0, "#ffc56b"), (0.6, "#ff8c1a"), (1, "#c75a00")], 0.4, 0.35, 0.75))
    for i in range(40):
        a, r = i * 2.39996, 56 * math.sqrt((i + 0.5) / 40)
        doc.circle(C + r * math.cos(a), C + r * math.sin(a), 1.6, "#c75a00", fill_opacity="0.5")
    doc.path("M64 8 Q80 -2 96 10 Q80 20 64 8 Z", "#3fa34d", stroke="#1f6f2b", stroke_width="2")
    doc.circle(64, 9, 4, "#6b3a1e")


def draw_pizza(doc, cv):
    doc.circle(C, C, R, doc.radial([(0, "#f6c07a"), (1, "#c4782c")]))
    doc.circle(C, C, 49, "#e2432c")
    cheese = [(C + (44 + 4 * math.sin(a * 9)) * math.cos(a), C + (44 + 4 * math.sin(a * 9)) * math.sin(a))
              for a in [2 * math.pi * i / 90 for i in range(90)]]
    doc.poly(cheese, "#ffd35c")
    for i in range(7):
        a, r = i * 2.39996, 32 * math.sqrt((i + 0.5) / 7)
        doc.circle(C + r * math.cos(a), C + r * math.sin(a), 8.5, "#c0262d", stroke="#8a1820", stroke_width="1.5")
    for k in range(4):
        a = math.radians(k * 45)
        doc.path("M%s %s L%s %s" % (fmt(C - 58 * math.cos(a)), fmt(C - 58 * math.sin(a)),
                                      fmt(C + 58 * math.cos(a)), fmt(C + 58 * math.sin(a))),
                 stroke="#b8860b", stroke_width="1.5", stroke_opacity="0.7")
    for x, y in ((40, 90), (90, 40), (84, 96)):
        doc.ellipse(x, y, 5, 2.5, "#3fa34d")


def draw_ladybug(doc, cv):
    doc.circle(C, C, R, doc.radial([(0, "#ffa090"), (0.6, "#ff3b30"), (1, "#b3141a")], 0.4, 0.4, 0.7))
    cv.poly(box(0, 0, 128, 26), INK)
    for x in (46, 82):
        doc.circle(x, 16, 6, "#ffffff")
    doc.path("M64 26 V124", stroke=INK, stroke_width="3")
    for x, y, r in ((40, 50, 7), (88, 50, 7), (32, 80, 6.5), (96, 80, 6.5), (50, 104, 6), (78, 104, 6)):
        doc.circle(x, y, r, INK)


def draw_cat(doc, cv):
    doc.circle(C, C, R, doc.radial([(0, "#ffc987"), (0.6, "#ff9a3c"), (1, "#c45f12")], 0.45, 0.4, 0.75))
    for side in (-1, 1):
        doc.poly([(C + side * 22, 14), (C + side * 50, 6), (C + side * 46, 38)], "#c45f12")
        doc.poly([(C + side * 28, 18), (C + side * 45, 13), (C + side * 43, 31)], "#ffb3c1")
        for k in range(3):
            doc.path("M%s %s L%s %s" % (fmt(C + side * 16), fmt(76 + k * 5), fmt(C + side * 52), fmt(70 + k * 9)),
                     stroke="#ffffff", stroke_width="2", stroke_linecap="round")
    for x in (46, 82):
        doc.ellipse(x, 56, 9, 11, "#3fd97a")
        doc.ellipse(x, 56, 3, 9, INK)
    doc.poly([(58, 70), (70, 70), (64, 77)], "#ff5f8a")
    doc.path("M52 84 Q58 90 64 84 Q70 90 76 84", stroke=INK, stroke_width="2.5")
    for k in range(3):
        doc.path("M%d 14 Q%d 24 %d 30" % (54 + k * 10, 56 + k * 10, 54 + k * 10), stroke="#c45f12",
                 stroke_width="4", stroke_linecap="round")


BALL_ART = [draw_basketball, draw_soccer, draw_beach, draw_volleyball, draw_penguin, draw_tennis, draw_watermelon,
            draw_candy, draw_smiley,
            stripes("v", ["#25d6e8", "#1e4fd8"], 2), stripes("v", ["#25d6e8", "#2fbf4a"], 3),
            stripes("v", ["#25d6e8", "#8b3fe0"], 5), stripes("v", ["#ffffff", "#2a58d8", "#e23b4a"], 3),
            stripes("v", ["#ffd23f", "#2a58d8"], 4), stripes("v", ["#ffd23f", "#e23b4a"], 6),
            stripes("h", ["#ffffff", "#2a58d8", "#e23b4a"], 3), stripes("h", ["#25d6e8", "#8b3fe0"], 4),
            stripes("h", ["#ffd23f", "#2a58d8"], 5),
            draw_snowman, draw_ornament, draw_snow_globe, draw_vinyl, draw_eight, draw_clock, draw_eye, draw_jack,
            draw_bullseye,
            draw_baseball, draw_donut, draw_burger, draw_swirl, draw_bomb, draw_orange, draw_pizza, draw_ladybug,
            draw_cat]


def ball(n):
    """The ball itself, which turns as it rolls; its light is drawn apart (ball_shine)."""
    doc = Doc(128, 128)
    tier = item_tier(n)
    cv = ball_canvas(doc)
    BALL_ART[n](doc, cv)
    if tier == VIDEO:
        # Flat colours and the light rim every ball keeps.
        doc.circle(C, C, 60, "none", stroke=INK, stroke_width="4")
        doc.circle(C, C, 62.4, "none", stroke="#fff1de", stroke_opacity="0.8", stroke_width="3.2")
    else:
        doc.circle(C, C, 59, "none", stroke=INK, stroke_width="3")
        if tier == CHEST:
            # A rainbow rim that wheels round as the ball rolls.
            doc.circle(C, C, 61.5, "none", stroke=doc.linear(
                [(0, "#ff5fd2"), (0.33, "#ffd54a"), (0.66, "#4cf0ff"), (1, "#b56cff")], 0, 0, 1, 1),
                stroke_width="5.5")
            doc.circle(C, C, 57, "none", stroke="#ffffff", stroke_opacity="0.55", stroke_width="1.5")
    return doc


def ball_shine(tier):
    """The light over a ball of the tier, drawn unturned: from the upper left
    whatever the ball's turn. Video balls get one soft gloss; the richer tiers
    shading over the motif, and gem balls a gold rim lit from above; chest
    balls also glint."""
    doc = Doc(128, 128)
    if tier == VIDEO:
        doc.ellipse(44, 36, 14, 8, "#ffffff", fill_opacity="0.22", transform="rotate(-35 44 36)")
        return doc
    doc.circle(C, C, 58.5, doc.radial([(0, "#ffffff", 0.35), (0.45, "#ffffff", 0), (0.8, "#000000", 0),
                                       (1, "#000000", 0.3)], 0.38, 0.32, 0.75))
    if tier == GEM:
        doc.circle(C, C, 61.5, "none", stroke=doc.linear([(0, "#fff3b0"), (0.5, GOLD), (1, "#c8920c")]),
                   stroke_width="5")
    else:
        for x, y, r in ((112, 16, 11), (16, 112, 8), (114, 108, 6)):
            sparkle(doc, x, y, r, "#fff7c2")
    doc.ellipse(42, 32, 15, 7, "#ffffff", fill_opacity="0.45", transform="rotate(-35 42 32)")
    return doc


# Flippers ------------------------------------------------------------------

# The outline the board's flipper collider matches: a round pivot end on the
# left, tapering to a small round tip.
FLIPPER_D = "M30 4 L234 21 A11 11 0 0 1 234 43 L30 60 A28 28 0 0 1 30 4 Z"


def flipper_outline():
    pts = []
    for i in range(25):
        a = math.radians(90 + 180 * i / 24)
        pts.append((30 + 28 * math.cos(a), 32 + 28 * math.sin(a)))
    for i in range(13):
        a = math.radians(-90 + 180 * i / 12)
        pts.append((234 + 11 * math.cos(a), 32 + 11 * math.sin(a)))
    return pts


def flipper_y(x, top=True):
    """The outline's edge height at x along the straight part."""
    t = (x - 30) / 204.0
    return (4 + 17 * t) if top else (60 - 17 * t)


def halves(pivot_end, tip_end):
    def draw(doc, cv):
        doc.path(FLIPPER_D, pivot_end)
        cv.poly([(120, 0), (256, 0), (256, 64), (100, 64)], tip_end)
        cv.poly([(112, 0), (120, 0), (100, 64), (92, 64)], "#ffffff")
    return draw


def lengthwise(colours):
    def draw(doc, cv):
        h = 64.0 / len(colours)
        for i, c in enumerate(colours):
            cv.poly(box(0, i * h, 256, h + 0.5), c)
    return draw


def diagonal(colours, width, slant=18, gap=None):
    def draw(doc, cv):
        doc.path(FLIPPER_D, colours[0])
        x = -40
        i = 0
        while x < 280:
            cv.poly([(x, 64), (x + slant, 0), (x + slant + width, 0), (x + width, 64)], colours[1 + i % (len(colours) - 1)])
            x += width + (gap or width)
            i += 1
    return draw


def chevrons(base, mark):
    def draw(doc, cv):
        doc.path(FLIPPER_D, base)
        for x in range(20, 250, 30):
            cv.poly([(x, 0), (x + 12, 0), (x + 26, 32), (x + 12, 64), (x, 64), (x + 14, 32)], mark)
    return draw


def dots(base, mark, r=5):
    def draw(doc, cv):
        doc.path(FLIPPER_D, base)
        for i, x in enumerate(range(24, 240, 18)):
            y = 24 if i % 2 else 40
            cv.poly(circle_points(x, y, r * (1 - x / 500.0), 16), mark)
    return draw


def stars(base, mark):
    def draw(doc, cv):
        doc.path(FLIPPER_D, doc.linear(base) if isinstance(base, list) else base)
        for i, x in enumerate(range(34, 236, 26)):
            cv.poly(star_points(x, 26 if i % 2 else 38, 9 - i * 0.5, 4 - i * 0.2), mark)
    return draw


def f_default(doc, cv):
    doc.path(FLIPPER_D, doc.linear([(0, "#ffffff"), (0.5, "#dfe6ee"), (1, "#9aa7b6")]))
    doc.path("M34 14 L220 26", stroke="#ffffff", stroke_opacity="0.7", stroke_width="3", stroke_linecap="round")


def f_boots(doc, cv):
    doc.path(FLIPPER_D, "#ff6a1f")
    for x in (96, 116, 136):
        cv.poly([(x, 0), (x + 8, 0), (x + 20, 64), (x + 12, 64)], "#ffffff")
    cv.poly(box(0, 50, 256, 14), INK)
    for x in range(40, 230, 28):
        cv.poly(box(x, 46, 10, 18), "#d9dde6")
    cv.poly(circle_points(40, 26, 9, 20), "#ffffff")
    cv.poly(box(180, 0, 80, 64), "#ffd23f", fill_opacity="0.55")


def f_rainbow(doc, cv):
    lengthwise(["#ff4d6d", "#ff9f1c", "#ffd23f", "#4cd964", "#3fa9ff", "#8b5cf6"])(doc, cv)


def f_wire(doc, cv):
    doc.path(FLIPPER_D, doc.linear([(0, "#ffcf9a"), (0.5, "#d98a44"), (1, "#8a4b1a")]))
    for x in range(4, 256, 9):
        cv.poly([(x, 64), (x + 12, 0), (x + 16, 0), (x + 4, 64)], "#fff0d8", fill_opacity="0.8")


def f_fish_ice(doc, cv):
    doc.path(FLIPPER_D, doc.linear([(0, "#eafaff"), (0.5, "#a9e3f7"), (1, "#6cc2e6")]))
    doc.path("M70 32 Q110 10 150 32 Q110 54 70 32 Z", "#ff8c2a")
    doc.poly([(150, 32), (172, 18), (168, 32), (172, 46)], "#ff8c2a")
    doc.circle(86, 29, 3.5, INK)
    for x in (40, 190, 210):
        cv.poly([(x, 10), (x + 20, 8), (x - 6, 54), (x - 10, 52)], "#ffffff", fill_opacity="0.6")


def f_candy_cane(doc, cv):
    diagonal(["#ffffff", "#e23b4a"], 12, 22)(doc, cv)


def f_saw(doc, cv):
    doc.path(FLIPPER_D, doc.linear([(0, "#f4f7fb"), (0.5, "#c3ccd6"), (1, "#8793a3")]))
    cv.poly(box(0, 0, 50, 64), "#e23b4a")
    for x in range(52, 236, 12):
        top = flipper_y(x)
        cv.poly([(x, top + 10), (x + 6, top - 2), (x + 12, top + 10)], "#6b7585")
    cv.poly(box(50, 42, 206, 5), "#6b7585", fill_opacity="0.5")
    cv.poly(circle_points(170, 32, 5, 16), "#6b7585")


def f_pizza(doc, cv):
    doc.path(FLIPPER_D, "#ffd35c")
    cv.poly(box(0, 0, 44, 64), "#d99a4e")
    for x, y, r in ((72, 24, 9), (110, 38, 8), (146, 26, 7), (182, 36, 6), (214, 31, 5)):
        cv.poly(circle_points(x, y, r, 18), "#c0262d")
    cv.poly(box(0, 54, 256, 10), "#f0a830")


def f_crocodile(doc, cv):
    doc.path(FLIPPER_D, doc.linear([(0, "#8fd14f"), (1, "#3f8a2a")]))
    for i, x in enumerate(range(40, 226, 16)):
        cv.poly(circle_points(x, 18 + i * 0.9, 5, 10), "#2f6f22")
    for x in range(120, 232, 12):
        cv.poly([(x, 64), (x + 6, flipper_y(x + 6, False) - 8), (x + 12, 64)], "#ffffff")
    cv.poly(circle_points(196, 26, 6, 16), "#ffd23f")
    cv.poly(box(194, 20, 4, 12), INK)


def f_cheese(doc, cv):
    doc.path(FLIPPER_D, doc.linear([(0, "#fff08a"), (1, "#f2b705")]))
    for x, y, r in ((40, 30, 10), (80, 20, 7), (100, 42, 8), (140, 28, 6), (176, 38, 5), (206, 28, 4),
                    (60, 48, 4)):
        cv.poly(circle_points(x, y, r, 18), "#d18e00")


def f_watermelon(doc, cv):
    doc.path(FLIPPER_D, "#ff4d5e")
    cv.poly(box(0, 48, 256, 16), "#2f9a3a")
    cv.poly(box(0, 44, 256, 4), "#d9f5c2")
    for i, x in enumerate(range(44, 226, 22)):
        cv.poly(circle_points(x, 24 + (i % 2) * 8, 3, 8), INK)


def f_pepper(doc, cv):
    doc.path(FLIPPER_D, doc.linear([(0, "#ff8a6c"), (0.5, "#ff3b30"), (1, "#b8161c")]))
    cv.poly(box(0, 0, 44, 64), "#3fa34d")
    cv.poly(box(40, 0, 6, 64), "#2f7a3a")
    cv.poly(box(60, 12, 160, 6), "#ffffff", fill_opacity="0.45")


def f_skeleton(doc, cv):
    # A spine: bone-white vertebrae on a night-purple ground, shrinking towards the tip.
    doc.path(FLIPPER_D, doc.linear([(0, "#4a3470"), (1, "#1c1030")]))
    cv.poly(box(40, 30, 200, 4), "#b8b09a")
    for k in range(9):
        x = 46 + k * 21.5
        half = flipper_y(x + 7, False) - 32 - 3
        cv.poly(box(x, 32 - half, 14, 2 * half), "#fbf8ef")
        cv.poly(box(x - 3, 30, 20, 4), "#fbf8ef")
        cv.poly(box(x + 5, 32 - half * 0.4, 4, half * 0.8), "#cfc6ac")


def f_santa_glove(doc, cv):
    doc.path(FLIPPER_D, doc.linear([(0, "#ff5a5a"), (1, "#a8121c")]))
    cv.poly(box(0, 0, 54, 64), "#ffffff")
    for x, y in ((10, 14), (22, 36), (36, 20), (44, 48), (16, 50)):
        cv.poly(circle_points(x, y, 5, 10), "#e5e9f0")
    cv.poly(box(120, 0, 4, 64), "#7a0d14")
    cv.poly(box(160, 0, 4, 64), "#7a0d14")


def f_crossed_metal(doc, cv):
    doc.path(FLIPPER_D, doc.linear([(0, "#e9eef5"), (0.5, "#aeb8c6"), (1, "#6f7b8c")]))
    for x in range(0, 260, 16):
        for y in (14, 32, 50):
            cv.poly([(x + (y % 32), y - 5), (x + 10 + (y % 32), y - 3), (x + 4 + (y % 32), y + 5),
                     (x - 6 + (y % 32), y + 3)], "#f8fbff", fill_opacity="0.7")


def f_dog(doc, cv):
    doc.path(FLIPPER_D, doc.linear([(0, "#d9a066"), (1, "#9a6232")]))
    for x, y, r in ((50, 24, 9), (92, 40, 7), (132, 26, 6)):
        cv.poly(circle_points(x, y, r, 18), "#6b3a1e")
    cv.poly(circle_points(240, 30, 7, 16), INK)
    cv.poly([(190, 10), (206, 12), (210, 52), (196, 54)], "#6b3a1e")
    cv.poly(circle_points(220, 26, 3.5, 10), INK)
    cv.poly(box(0, 36, 40, 6), "#e23b4a")
    cv.poly(circle_points(36, 44, 5, 12), GOLD)


def f_toucan(doc, cv):
    doc.path(FLIPPER_D, "#1d1f2e")
    cv.poly(box(120, 0, 140, 64), doc.linear([(0, "#ffd23f"), (0.7, "#ff8c1a"), (1, "#e5262d")], 0, 0, 1, 0))
    cv.poly(box(116, 36, 144, 3), INK)
    cv.poly(circle_points(66, 34, 22, 24), "#ffffff")
    cv.poly(circle_points(100, 26, 9, 20), "#4cf0ff")
    cv.poly(circle_points(100, 26, 4, 10), INK)


def f_rhino(doc, cv):
    # The head at the tip, in profile, its horns pointing along the flipper.
    doc.path(FLIPPER_D, doc.linear([(0, "#b8a48e"), (1, "#7a6654")]))
    for x in range(50, 150, 24):
        cv.poly(box(x, 0, 3, 64), "#8a765f", fill_opacity="0.8")
    cv.poly([(150, 14), (166, 4), (162, 24)], "#8a765f")
    cv.poly(circle_points(172, 28, 4, 12), INK)
    cv.poly([(194, 22), (196, 40), (240, 30)], "#fff6e0")
    cv.poly([(178, 24), (180, 36), (196, 31)], "#fff6e0")


def f_knife(doc, cv):
    doc.path(FLIPPER_D, doc.linear([(0, "#ffffff"), (0.4, "#dfe6ee"), (1, "#8e9aab")]))
    cv.poly(box(0, 0, 70, 64), doc.linear([(0, "#b0702e"), (1, "#5a3414")]))
    for x in (22, 46):
        cv.poly(circle_points(x, 32, 4.5, 12), GOLD)
    cv.poly(box(68, 0, 8, 64), "#4a4f5e")
    cv.poly([(80, 14), (232, 24), (232, 27), (80, 20)], "#ffffff")


def f_paperclip(doc, cv):
    doc.path(FLIPPER_D, doc.linear([(0, "#7de0ff"), (1, "#2f7fe0")]))
    for r1, r2, cx in ((12, 16, 44), (6, 9, 52)):
        cv.poly(sector(cx, 32, r1, r2, 90, 270), "#f2f6fb")
    for y, x0, x1 in ((16, 44, 214), (44, 44, 200), (26, 52, 190), (38, 52, 190)):
        cv.poly(box(x0, y, x1 - x0, 4 if y in (16, 44) else 3), "#f2f6fb")
    cv.poly(sector(214, 30, 10, 14, -90, 90), "#f2f6fb")


def f_duck(doc, cv):
    doc.path(FLIPPER_D, doc.linear([(0, "#fff27a"), (1, "#ffc21a")]))
    cv.poly(box(196, 0, 70, 64), "#ff8c1a")
    cv.poly(box(196, 31, 70, 2), "#b8520a")
    cv.poly(circle_points(176, 26, 6, 16), INK)
    cv.poly(circle_points(178, 24, 2, 8), "#ffffff")
    cv.poly([(50, 28), (110, 30), (90, 46), (60, 46)], "#ffb000")


def f_strawberry(doc, cv):
    doc.path(FLIPPER_D, doc.linear([(0, "#ff6b7a"), (0.6, "#e5262d"), (1, "#a8121c")]))
    for i, x in enumerate(range(66, 230, 16)):
        for y in ((20, 36, 48) if i % 2 else (28, 42)):
            cv.poly(star_points(x, y, 2.8, 1.2, 3), "#ffe38a")
    cv.poly([(0, 0), (60, 6), (42, 22), (64, 32), (42, 42), (60, 58), (0, 64)], "#3fbf4a")


def f_frosted(doc, cv):
    doc.path(FLIPPER_D, doc.linear([(0, "#ffffff"), (0.5, "#d8ecff"), (1, "#9cc8f0")]))
    for x in range(20, 240, 22):
        cv.poly([(x, 64), (x + 18, 0), (x + 22, 0), (x + 4, 64)], "#ffffff", fill_opacity="0.7")
    for x, y in ((60, 26), (140, 36), (200, 28)):
        sparkle(doc, x, y, 8, "#ffffff")


def f_camo(doc, cv):
    doc.path(FLIPPER_D, "#c7d36f")
    for i in range(14):
        x, y = 20 + (i * 53) % 220, 8 + (i * 29) % 50
        cv.poly([(x + 10 * math.cos(a) * (1 + 0.4 * math.sin(3 * a + i)),
                  y + 7 * math.sin(a) * (1 + 0.4 * math.cos(2 * a + i))) for a in
                 [2 * math.pi * k / 14 for k in range(14)]], ["#6f8a2a", "#d9a441", "#4f5f2a"][i % 3])


def f_whistle(doc, cv):
    doc.path(FLIPPER_D, doc.linear([(0, "#ffffff"), (0.5, "#cfd8e2"), (1, "#8894a6")]))
    cv.poly(sector(30, 32, 12, 18, 0, 360, 40), "#e23b4a")
    cv.poly(box(170, 18, 20, 14), INK)
    cv.poly(box(204, 0, 60, 64), "#7d8696")
    cv.poly(box(60, 10, 110, 5), "#ffffff", fill_opacity="0.8")


def f_bull(doc, cv):
    doc.path(FLIPPER_D, doc.linear([(0, "#f0a070"), (1, "#b04a28")]))
    cv.poly([(150, 20), (170, 0), (184, 0), (166, 26)], "#fff3d6")
    cv.poly([(150, 44), (170, 64), (184, 64), (166, 38)], "#fff3d6")
    cv.poly(sector(222, 32, 7, 11, 90, 270), GOLD)
    cv.poly(circle_points(200, 26, 3.5, 10), INK)
    cv.poly(box(40, 0, 60, 64), "#5a1d10", fill_opacity="0.35")


FLIPPER_ART = [f_default, f_boots, f_rainbow, f_wire, f_fish_ice, f_candy_cane, f_saw, f_pizza, f_crocodile,
               lengthwise(["#25d6e8", "#1e4fd8"]), diagonal(["#25d6e8", "#8b3fe0"], 14),
               chevrons("#2fbf4a", "#ffffff"), halves("#ffd23f", "#2a58d8"),
               lengthwise(["#ffd23f", "#e23b4a", "#ffd23f"]), dots("#a066ff", "#e6d2ff", 7),
               stars("#3d7bff", "#ffffff"), diagonal(["#ff6a5a", "#1b1b2a"], 3, 10, 13),
               lengthwise(["#e23b4a", "#ffffff", "#e23b4a", "#ffffff"]),
               f_watermelon, f_cheese, f_pepper, f_skeleton, f_santa_glove, f_crossed_metal, f_dog, f_toucan,
               f_rhino,
               stars([(0, "#6a9bff"), (1, "#2a44c0")], "#ffd23f"), f_knife, f_paperclip, f_duck, f_strawberry, f_frosted, f_camo, f_whistle,
               f_bull]


def flipper(n):
    doc = Doc(256, 64)
    tier = item_tier(n)
    cv = Canvas(doc, flipper_outline())
    FLIPPER_ART[n](doc, cv)
    if tier == VIDEO:
        doc.path(FLIPPER_D, stroke=INK, stroke_width="4", stroke_linejoin="round")
        doc.circle(30, 32, 9, INK)
        doc.circle(30, 32, 4, "#c3ccd6")
    else:
        doc.path(FLIPPER_D, doc.linear([(0, "#ffffff", 0.45), (0.35, "#ffffff", 0), (0.7, "#000000", 0),
                                        (1, "#000000", 0.3)]))
        doc.path(FLIPPER_D, stroke=INK, stroke_width="4", stroke_linejoin="round")
        if tier == GEM:
            doc.path(FLIPPER_D, stroke=GOLD, stroke_width="2", stroke_linejoin="round")
            doc.circle(30, 32, 10, doc.radial([(0, "#fff3b0"), (1, "#c8920c")]), stroke=INK, stroke_width="2")
        else:
            doc.path(FLIPPER_D, stroke=doc.linear([(0, "#ff5fd2"), (0.33, GOLD), (0.66, "#4cf0ff"),
                                                   (1, "#b56cff")], 0, 0, 1, 0), stroke_width="2.5",
                     stroke_linejoin="round")
            doc.circle(30, 32, 11, doc.radial([(0, "#ffffff"), (0.4, "#ff7ae0"), (1, "#7a1fa0")]),
                       stroke=GOLD, stroke_width="2.5")
            sparkle(doc, 30, 32, 6, "#ffffff")
            sparkle(doc, 120, 14, 6, "#ffffff", 0.9)
            sparkle(doc, 200, 34, 4.5, "#ffffff", 0.9)
    return doc


# Backgrounds ---------------------------------------------------------------

W, H = 860, 1400
# The ball's paths, between the walls from the ceiling down to the flippers'
# tips, and how much each background darkens them: the brighter its art, the
# more, so that every ball stands out on it.
PLAY = (115, 145, 630, 1055)
VEIL = [0.12, 0.43, 0.28, 0.37, 0.6, 0.21, 0.35, 0.21, 0.12, 0.34, 0.1, 0.1, 0.1, 0.1, 0.25, 0.1, 0.68, 0.28,
        0.25, 0.13, 0.61, 0.1, 0.3, 0.4, 0.1, 0.58, 0.1]


def calm(doc, strength, steps=8):
    """Darkens the play area, feathered at its edges, so the ball stands out wherever it goes."""
    x, y, w, h = PLAY
    for k in range(steps):
        grow = 60 * (steps - 1 - k) / (steps - 1)
        doc.rect(x - grow, y - grow, w + 2 * grow, h + 2 * grow, "#000000", fill_opacity=fmt(strength / steps),
                 rx=fmt(40 + grow))


def court_lines(doc, colour, opacity):
    doc.add('<g fill="none" stroke="%s" stroke-opacity="%s" stroke-width="7">'
            '<path d="M0 700 H860"/><circle cx="430" cy="700" r="120"/><circle cx="430" cy="700" r="36"/>'
            '<rect x="300" y="0" width="260" height="330"/><circle cx="430" cy="330" r="100"/>'
            '<path d="M70 0 V160 A360 360 0 0 0 790 160 V0"/>'
            '<rect x="300" y="1070" width="260" height="330"/><circle cx="430" cy="1070" r="100"/>'
            '<path d="M70 1400 V1240 A360 360 0 0 1 790 1240 V1400"/></g>' % (colour, fmt(opacity)))


def floor(doc, top, bottom, mid=None):
    stops = [(0, top), (0.5, mid), (1, bottom)] if mid else [(0, top), (1, bottom)]
    doc.rect(0, 0, W, H, doc.linear(stops))


def tiles(doc, step_x, step_y, draw, offset_rows=True):
    for j, y in enumerate(range(-step_y, H + step_y, step_y)):
        for i, x in enumerate(range(-step_x, W + step_x, step_x)):
            draw(x + (step_x / 2 if offset_rows and j % 2 else 0), y, i, j)


def player(doc, cx, cy, s, fill, opacity):
    """A player rising for a dunk, as one silhouette."""
    doc.circle(cx + 20 * s, cy - 150 * s, 34 * s, fill, fill_opacity=opacity)
    body = [(0, -110), (50, -100), (120, -200), (140, -190), (80, -70), (60, 20), (120, 120), (100, 140),
            (20, 60), (-40, 150), (-65, 135), (-20, 20), (-30, -60), (-110, -20), (-120, -40)]
    doc.poly([(cx + x * s, cy + y * s) for x, y in body], fill, fill_opacity=opacity)
    doc.circle(cx + 150 * s, cy - 230 * s, 30 * s, fill, fill_opacity=opacity)


def b_default(doc):
    floor(doc, "#1a2c6b", "#0d3a2c", "#2a1656")
    court_lines(doc, "#c8d8ff", 0.18)


def b_yellow_diamonds(doc):
    # A harlequin of honey and amber diamonds, every other one filled.
    floor(doc, "#5c3c00", "#221200")

    def diamond(x, y, i, j):
        shape = [(x, y - 80), (x + 60, y), (x, y + 80), (x - 60, y)]
        if (i + j) % 2:
            doc.poly(shape, "#ffc21a", fill_opacity="0.16")
        doc.poly(shape, "none", stroke="#ffe14a", stroke_opacity="0.4", stroke_width="4")
    tiles(doc, 120, 80, diamond)


def b_pig(doc):
    floor(doc, "#3a2a8a", "#140c48")

    def pig(x, y, i, j):
        doc.circle(x, y, 70, "#ff9ec4", fill_opacity="0.2")
        doc.ellipse(x, y + 14, 30, 20, "#ff9ec4", fill_opacity="0.35")
        doc.circle(x - 10, y + 14, 5, "#0a1a40", fill_opacity="0.6")
        doc.circle(x + 10, y + 14, 5, "#0a1a40", fill_opacity="0.6")
        doc.circle(x - 26, y - 22, 7, "#0a1a40", fill_opacity="0.5")
        doc.circle(x + 26, y - 22, 7, "#0a1a40", fill_opacity="0.5")
        doc.poly([(x - 60, y - 40), (x - 50, y - 90), (x - 20, y - 62)], "#ff9ec4", fill_opacity="0.12")
        doc.poly([(x + 60, y - 40), (x + 50, y - 90), (x + 20, y - 62)], "#ff9ec4", fill_opacity="0.12")
    tiles(doc, 260, 300, pig)


def b_blue_dots(doc):
    floor(doc, "#163f9a", "#081a45")
    tiles(doc, 54, 54, lambda x, y, i, j: doc.circle(x, y, 11, "#8fd0ff", fill_opacity="0.25"))


def b_green_player(doc):
    floor(doc, "#0f6a2c", "#06301a")
    court_lines(doc, "#f0ffb0", 0.2)
    player(doc, 430, 720, 2.2, "#d8ff9f", 0.09)


def b_camo(doc):
    floor(doc, "#2a3a1e", "#1a2612")
    colours = ["#3e5228", "#1a2411", "#4a4a26", "#2f3f1c"]
    for i in range(90):
        x, y = (i * 197) % 900 - 20, (i * 313) % 1450 - 25
        doc.poly([(x + 70 * math.cos(a) * (1 + 0.35 * math.sin(3 * a + i)),
                   y + 50 * math.sin(a) * (1 + 0.35 * math.cos(2 * a + i))) for a in
                  [2 * math.pi * k / 18 for k in range(18)]], colours[i % 4], fill_opacity="0.8")


def question_mark(doc, x, y, s, colour, opacity):
    doc.path("M%s %s A%s %s 0 1 1 %s %s Q%s %s %s %s V%s" % (
        fmt(x - 22 * s), fmt(y - 20 * s), fmt(24 * s), fmt(24 * s), fmt(x + 8 * s), fmt(y + 8 * s),
        fmt(x), fmt(y + 12 * s), fmt(x), fmt(y + 26 * s), fmt(y + 36 * s)),
        stroke=colour, stroke_opacity=fmt(opacity), stroke_width=fmt(10 * s), stroke_linecap="round")
    doc.circle(x, y + 58 * s, 7 * s, colour, fill_opacity=opacity)


def b_orange_random(doc):
    floor(doc, "#8a3a00", "#2a0a00")
    tiles(doc, 170, 200, lambda x, y, i, j: question_mark(doc, x, y, 1.5 if (i + j) % 2 else 1.0, "#ffc870", 0.4))


def b_raindrops(doc):
    floor(doc, "#0a4452", "#03171d")

    def drop(x, y, i, j):
        doc.path("M%s %s Q%s %s %s %s A16 16 0 1 1 %s %s Q%s %s %s %s Z" % (
            fmt(x), fmt(y - 40), fmt(x + 16), fmt(y - 10), fmt(x + 16), fmt(y),
            fmt(x - 16), fmt(y), fmt(x - 16), fmt(y - 10), fmt(x), fmt(y - 40)), "#6ff0ff", fill_opacity="0.25")
    tiles(doc, 100, 130, drop)


def cube(doc, x, y, s, top, left, right, opacity):
    doc.poly([(x, y - s), (x + s * 0.87, y - s / 2), (x, y), (x - s * 0.87, y - s / 2)], top, fill_opacity=opacity)
    doc.poly([(x - s * 0.87, y - s / 2), (x, y), (x, y + s), (x - s * 0.87, y + s / 2)], left, fill_opacity=opacity)
    doc.poly([(x + s * 0.87, y - s / 2), (x, y), (x, y + s), (x + s * 0.87, y + s / 2)], right,
             fill_opacity=opacity)


def b_violet_cubes(doc):
    floor(doc, "#2a1150", "#140828")
    tiles(doc, 104, 90, lambda x, y, i, j: cube(doc, x, y, 60, "#9b6bff", "#5a2ca8", "#3a1a70", 0.35))


def diamond_gem(doc, x, y, s, colour, opacity):
    doc.poly([(x - 30 * s, y - 12 * s), (x - 14 * s, y - 30 * s), (x + 14 * s, y - 30 * s), (x + 30 * s, y - 12 * s),
              (x, y + 30 * s)], colour, fill_opacity=opacity)
    doc.poly([(x - 30 * s, y - 12 * s), (x + 30 * s, y - 12 * s), (x, y + 30 * s)], "#ffffff",
             fill_opacity=opacity * 0.5)


def b_pink_diamonds(doc):
    floor(doc, "#4a0c3a", "#22041a", "#3a0a40")
    doc.rect(0, 0, W, H, doc.radial([(0, "#ff5fb8", 0.25), (1, "#ff5fb8", 0)], 0.5, 0.5, 0.6))
    tiles(doc, 150, 170, lambda x, y, i, j: diamond_gem(doc, x, y, 1.4 if (i + j) % 2 else 0.9, "#ff7ad0", 0.28))


def b_spray(doc):
    floor(doc, "#2a1406", "#120802")
    for i in range(26):
        cx, cy = (i * 331) % 860, (i * 577) % 1400
        for k in range(16):
            a, r = k * 2.39996, 90 * math.sqrt((k + 0.5) / 16)
            doc.circle(cx + r * math.cos(a), cy + r * math.sin(a), 24 - k * 1.3,
                       ["#ff8c1a", "#ffb347", "#ff5a1f"][i % 3], fill_opacity="0.18")


def skyline(doc, base, colours, windows, seed, scale=1.0):
    x = -10
    i = seed
    while x < W:
        w = 60 + (i * 37) % 70
        h = (160 + (i * 97) % 260) * scale
        doc.rect(x, base - h, w, h + 400, colours[i % len(colours)])
        for wy in range(int(base - h + 20), int(base) - 10, 34):
            for wx in range(int(x + 10), int(x + w - 14), 22):
                if (wx * 7 + wy * 3 + i) % 5 < 2:
                    doc.rect(wx, wy, 10, 16, windows, fill_opacity="0.8")
        x += w + 6
        i += 1


def b_city(doc):
    floor(doc, "#0b1a44", "#10265e")
    for i in range(40):
        doc.circle((i * 211) % 860, (i * 97) % 420, 1.5 + i % 3, "#ffffff", fill_opacity="0.6")
    doc.circle(680, 110, 50, "#fff6d6", fill_opacity="0.9")
    doc.circle(700, 96, 44, "#0b1a44")
    # Low, so the lit windows stay under the flippers and out of the ball's way.
    skyline(doc, 1400, ["#0a1432", "#0d1a3d", "#0f1f48"], "#ffd76a", 3, 1.1)
    skyline(doc, 1400, ["#060c20", "#081028"], "#ffe9a0", 7, 0.6)


def chain(doc, x, y):
    """Two bronze links, each with a shadow under it and a glint along its top."""
    for cx, rx, ry, metal in ((x, 40, 22, "#e0a85a"), (x + 62, 22, 40, "#a87434")):
        doc.ellipse(cx, y + 4, rx, ry, "none", stroke="#0c0603", stroke_opacity="0.45", stroke_width="14")
        doc.ellipse(cx, y, rx, ry, "none", stroke=metal, stroke_opacity="0.38", stroke_width="10")
        doc.ellipse(cx, y - 2, rx - 2, ry - 3, "none", stroke="#ffe6b8", stroke_opacity="0.2", stroke_width="2.5")


def b_chains(doc):
    floor(doc, "#3a2414", "#1a0f08")
    tiles(doc, 124, 110, lambda x, y, i, j: chain(doc, x, y), False)


def b_graffiti(doc):
    floor(doc, "#2c1440", "#160a22")
    tiles(doc, 120, 60, lambda x, y, i, j: doc.rect(x, y, 116, 56, "#5a2c80", fill_opacity="0.25"))
    for i, (x, y, c) in enumerate(((120, 120, "#ff4fd8"), (720, 200, "#4cf0ff"), (100, 1200, "#ffd23f"),
                                   (740, 1260, "#7bff6a"), (430, 60, "#ff8c1a"), (430, 1340, "#b56cff"))):
        doc.path("M%d %d c40 -80 120 40 160 -30 s60 90 120 10" % (x - 140, y), stroke=c, stroke_width="26",
                 stroke_opacity="0.55", stroke_linecap="round")
        doc.circle(x + 150, y + 30, 18, c, fill_opacity="0.5")
        doc.circle(x - 150, y - 20, 10, c, fill_opacity="0.5")


def b_notched(doc):
    # Rows of bevelled steel plates, each notch lit from behind in cyan.
    floor(doc, "#2a3c56", "#0e1624")
    for j, y in enumerate(range(0, H, 70)):
        for x in range(-40 if j % 2 else 0, W, 80):
            doc.rect(x, y + 8, 70, 50, "#5c6a80", fill_opacity="0.26", rx="6")
            doc.rect(x + 4, y + 9, 62, 4, "#c8d6ea", fill_opacity="0.22", rx="2")
            doc.rect(x + 4, y + 53, 62, 4, "#04070c", fill_opacity="0.4", rx="2")
            doc.poly([(x + 28, y + 8), (x + 42, y + 8), (x + 35, y + 22)], "#4cd6ff", fill_opacity="0.4")


def spotlight(doc, x, colour, opacity):
    doc.poly([(x - 40, 0), (x + 40, 0), (x + 260, H), (x - 260, H)],
             doc.linear([(0, colour, opacity), (1, colour, 0)]))


def b_violet_player(doc):
    floor(doc, "#2e1052", "#12052a")
    spotlight(doc, 430, "#d6a6ff", 0.25)
    player(doc, 430, 700, 2.4, "#c08aff", 0.12)
    court_lines(doc, "#e2c8ff", 0.1)


def b_leather(doc):
    floor(doc, "#4a7a12", "#1a3006")
    tiles(doc, 26, 26, lambda x, y, i, j: doc.circle(x, y, 8, "#9ac040", fill_opacity="0.25"))
    doc.rect(40, 40, 780, 1320, "none", rx="40", stroke="#ffe9b0", stroke_opacity="0.8", stroke_width="8",
             stroke_dasharray="22 16")
    doc.rect(24, 24, 812, 1352, "none", rx="50", stroke="#0a1a0e", stroke_opacity="0.6", stroke_width="10")


def b_bricks(doc):
    floor(doc, "#3a0c06", "#1a0402")
    for j, y in enumerate(range(0, H, 56)):
        for x in range(-60 if j % 2 else 0, W, 120):
            doc.rect(x + 4, y + 4, 112, 48, "#e0502a" if (x // 120 + j) % 3 else "#b8341e", fill_opacity="0.45",
                     rx="4")


def chest_trim(doc, colours):
    """Gold trim along the walls and glowing corners: the rare look."""
    for x in (112, 736):
        doc.rect(x, 130, 12, 1000, doc.linear([(0, "#fff3b0"), (0.5, GOLD), (1, "#b8860b")], 0, 0, 1, 0),
                 fill_opacity="0.85")
    # A crest over the ceiling, with a jewel at its top.
    doc.path("M112 136 Q430 20 748 136", stroke=GOLD, stroke_width="10", stroke_linecap="round")
    doc.path("M150 136 Q430 50 710 136", stroke="#fff3b0", stroke_width="3", stroke_opacity="0.8")
    doc.poly([(430, 34), (462, 72), (430, 110), (398, 72)], doc.radial([(0, "#ffffff"), (0.4, colours[-1]),
                                                                        (1, "#7a1fa0")]), stroke=GOLD,
             stroke_width="5")
    for x, y in ((118, 130), (742, 130), (118, 1130), (742, 1130)):
        doc.circle(x, y, 20, doc.radial([(0, "#ffffff"), (0.5, GOLD), (1, "#b8860b")]))
    for i in range(14):
        x, y = 60 + (i * 173) % 740, 20 + (i * 53) % 100
        if i % 2:
            y = H - y
        sparkle(doc, x, y, 10 + i % 3 * 6, colours[i % len(colours)], 0.8)


def b_girl_face(doc):
    floor(doc, "#3a0f3a", "#160418")
    # Pigtails with bows, then the face, framed by the hair and its fringe.
    for side in (-1, 1):
        doc.ellipse(430 + side * 360, 760, 90, 230, "#5a1a4a", fill_opacity="0.9")
        doc.poly([(430 + side * 330, 540), (430 + side * 420, 480), (430 + side * 410, 600)], "#ff5fb8")
        doc.poly([(430 + side * 330, 540), (430 + side * 240, 480), (430 + side * 250, 600)], "#ff5fb8")
        doc.circle(430 + side * 330, 540, 22, "#ffd23f")
    doc.ellipse(430, 680, 300, 380, "#ffc4a8", fill_opacity="0.16")
    doc.path("M110 640 Q110 170 430 160 Q750 170 750 640 Q700 330 560 300 Q520 380 430 330 Q340 380 300 300 "
             "Q160 330 110 640 Z", "#5a1a4a")
    for x in (300, 560):
        doc.ellipse(x, 620, 54, 40, "#ffffff", fill_opacity="0.14")
        doc.circle(x, 624, 26, "#4cf0ff", fill_opacity="0.22")
        doc.path("M%d 580 L%d 560 M%d 582 L%d 560 M%d 586 L%d 566" % (x - 40, x - 52, x, x, x + 40, x + 52),
                 stroke="#5a1a4a", stroke_width="8", stroke_linecap="round")
    for x in (230, 630):
        doc.circle(x, 760, 56, "#ff5f8a", fill_opacity="0.14")
    doc.path("M340 860 Q430 930 520 860", stroke="#ff5f8a", stroke_opacity="0.4", stroke_width="18",
             stroke_linecap="round")
    chest_trim(doc, ["#ffffff", "#ff9ee0"])


def b_space(doc):
    doc.rect(0, 0, W, H, doc.radial([(0, "#3a1470"), (1, "#0a0420")], 0.5, 0.45, 0.75))
    doc.ellipse(300, 500, 360, 160, doc.radial([(0, "#b56cff", 0.35), (1, "#b56cff", 0)]),
                transform="rotate(-30 300 500)")
    doc.ellipse(600, 900, 300, 140, doc.radial([(0, "#4cf0ff", 0.22), (1, "#4cf0ff", 0)]),
                transform="rotate(25 600 900)")
    for i in range(90):
        doc.circle((i * 211) % 860, (i * 389) % 1400, 1.2 + i % 3, "#ffffff", fill_opacity="0.5")
    doc.circle(700, 1260, 120, doc.radial([(0, "#ffb36b"), (0.7, "#d9482b"), (1, "#6b1020")], 0.35, 0.35, 0.7))
    doc.ellipse(700, 1260, 190, 36, "none", stroke="#ffd9a0", stroke_width="10", stroke_opacity="0.8",
                transform="rotate(-15 700 1260)")
    doc.circle(150, 130, 60, doc.radial([(0, "#9fe8ff"), (1, "#2a5fb0")], 0.35, 0.35, 0.7))
    chest_trim(doc, ["#ffffff", "#c9a6ff"])


def b_gray_cubes(doc):
    floor(doc, "#34363e", "#15161b")
    tiles(doc, 104, 90, lambda x, y, i, j: cube(doc, x, y, 60, "#c9ccd6", "#7d818e", "#4a4d57", 0.3))
    chest_trim(doc, ["#ffffff", GOLD])


def b_waves(doc):
    floor(doc, "#061e3a", "#020a18")
    colours = ["#4cf0ff", "#ff5fd2", "#7b6cff"]
    for k, y0 in enumerate(range(0, H + 40, 46)):
        doc.path("M-20 %d " % y0 + " ".join("Q%d %d %d %d" % (x + 50, y0 + (30 if (x // 100) % 2 else -30), x + 100,
                                                               y0) for x in range(-20, W + 100, 100)),
                 stroke=colours[k % 3], stroke_width="6", stroke_opacity="0.3")
    chest_trim(doc, ["#ffffff", "#4cf0ff"])


def b_panda(doc):
    floor(doc, "#1e4a2a", "#0a1e10")

    def panda(x, y, i, j):
        doc.circle(x - 48, y - 50, 24, "#000000", fill_opacity="0.45")
        doc.circle(x + 48, y - 50, 24, "#000000", fill_opacity="0.45")
        doc.circle(x, y, 64, "#ffffff", fill_opacity="0.12")
        doc.ellipse(x - 24, y - 4, 14, 18, "#000000", fill_opacity="0.4", transform="rotate(-25 %d %d)" % (x - 24, y))
        doc.ellipse(x + 24, y - 4, 14, 18, "#000000", fill_opacity="0.4", transform="rotate(25 %d %d)" % (x + 24, y))
        doc.ellipse(x, y + 24, 10, 7, "#000000", fill_opacity="0.45")
    tiles(doc, 220, 240, panda)
    for x in (40, 820):
        for y in range(0, H, 90):
            doc.rect(x - 14, y, 28, 84, "#7fe06a", fill_opacity="0.8", rx="8")
    chest_trim(doc, ["#ffffff", "#9cff8a"])


def b_gray_player(doc):
    floor(doc, "#2c2f36", "#111317")
    spotlight(doc, 200, "#ffffff", 0.16)
    spotlight(doc, 660, "#ffffff", 0.16)
    player(doc, 430, 720, 2.4, "#e9ecf2", 0.12)
    court_lines(doc, "#ffffff", 0.12)
    chest_trim(doc, ["#ffffff", GOLD])


def gear(doc, x, y, r, teeth, colour, opacity):
    pts = []
    for k in range(teeth * 4):
        a = 2 * math.pi * k / (teeth * 4)
        rr = r if (k % 4) in (0, 1) else r * 0.82
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    doc.poly(pts, colour, fill_opacity=opacity)
    doc.circle(x, y, r * 0.35, "#121419", fill_opacity=0.9)


def b_gears(doc):
    floor(doc, "#2a2c33", "#101115")
    for x, y, r, t, c in ((80, 160, 150, 12, "#c9a24a"), (780, 240, 110, 10, "#8a8f9c"),
                          (60, 1250, 130, 11, "#8a8f9c"), (800, 1180, 170, 14, "#c9a24a"),
                          (430, 1390, 120, 10, "#c9a24a"), (430, 20, 90, 9, "#8a8f9c"),
                          (250, 700, 90, 9, "#8a8f9c"), (610, 560, 70, 8, "#c9a24a")):
        gear(doc, x, y, r, t, c, 0.5 if abs(x - 430) > 300 or y < 150 or y > 1100 else 0.12)
    chest_trim(doc, ["#ffffff", GOLD])


def b_green_diamonds(doc):
    floor(doc, "#00402e", "#001a14")
    doc.rect(0, 0, W, H, doc.radial([(0, "#3fffc0", 0.2), (1, "#3fffc0", 0)], 0.5, 0.5, 0.6))
    tiles(doc, 120, 150, lambda x, y, i, j: doc.poly([(x, y - 60), (x + 44, y), (x, y + 60), (x - 44, y)],
                                                     "#3fffa0" if (i + j) % 2 else "#0f5a3a", fill_opacity="0.24",
                                                     stroke="#7dffc4", stroke_opacity="0.45", stroke_width="4"))
    chest_trim(doc, ["#ffffff", "#7dffc4"])


def b_curtain(doc):
    floor(doc, "#2a0608", "#120203")
    doc.rect(0, 0, W, H, doc.radial([(0, "#ffd9a0", 0.18), (1, "#ffd9a0", 0)], 0.5, 0.55, 0.5))
    for side in (0, 1):
        for k in range(6):
            x = k * 22 if side == 0 else W - 22 - k * 22
            doc.rect(x, 0, 22, H, doc.linear([(0, "#5a0a10"), (0.5, "#d6283a"), (1, "#5a0a10")], 0, 0, 1, 0))
    for k in range(18):
        doc.path("M%d 0 Q%d 120 %d 0" % (k * 48, k * 48 + 24, k * 48 + 48), "#c81e30")
    doc.rect(0, 0, W, 40, "#a8121c")
    for k in range(44):
        doc.poly([(k * 20, 40), (k * 20 + 20, 40), (k * 20 + 10, 62)], GOLD)
    chest_trim(doc, ["#ffffff", GOLD])


BACKGROUND_ART = [b_default, b_yellow_diamonds, b_pig, b_blue_dots, b_green_player, b_camo, b_orange_random,
                  b_raindrops, b_violet_cubes, b_pink_diamonds, b_spray, b_city, b_chains, b_graffiti, b_notched,
                  b_violet_player, b_leather, b_bricks, b_girl_face, b_space, b_gray_cubes, b_waves, b_panda,
                  b_gray_player, b_gears, b_green_diamonds, b_curtain]


def background(n):
    doc = Doc(W, H)
    BACKGROUND_ART[n](doc)
    calm(doc, VEIL[n])
    if background_tier(n) != VIDEO:
        # A vignette gives the richer tiers depth.
        doc.rect(0, 0, W, H, doc.radial([(0, "#000000", 0), (0.7, "#000000", 0), (1, "#000000", 0.35)],
                                        0.5, 0.5, 0.75))
    if background_tier(n) == GEM:
        # A gold pinstripe frame, as the gem balls have a gold rim; chest
        # backgrounds carry their own trim.
        doc.rect(16, 16, W - 32, H - 32, "none", stroke=GOLD, stroke_width="6", stroke_opacity="0.85", rx="28")
        doc.rect(30, 30, W - 60, H - 60, "none", stroke="#fff3b0", stroke_width="2", stroke_opacity="0.6", rx="18")
    return doc


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "art",
                                                             "store")
    os.makedirs(out, exist_ok=True)
    for kind, names, draw in (("ball", BALLS, ball), ("flipper", FLIPPERS, flipper),
                              ("background", BACKGROUNDS, background)):
        for n, name in enumerate(names):
            with open(os.path.join(out, "%s_%02d_%s.svg" % (kind, n, name)), "w") as f:
                f.write(draw(n).text())
    # The balls' lights are no items: they go beside the items' folder.
    for tier in (VIDEO, GEM, CHEST):
        with open(os.path.join(out, os.pardir, "ball_shine_%s.svg" % tier), "w") as f:
            f.write(ball_shine(tier).text())


if __name__ == "__main__":
    main()
