#!/usr/bin/env python3
"""Draws the board's own pictures: the five backgrounds a level draws from, the
boss level's background and the three icons of the bonus pick-up.

    python3 tools/board_art.py [output folder]     (default: resources/art)

It shares the store's drawing helpers (tools/store_art.py). The backgrounds
keep the play area, between the walls from the ceiling to the flippers, dark
and quiet, and put their character around it: the crowd above the ceiling,
what lies under the flippers, the walls' margins. Gradients are given in the
picture's own coordinates (userSpaceOnUse), which the game's rasterizer reads
exactly; tests/store/StoreArtTest.cpp measures the backgrounds with the balls
and flippers of the store.
"""

import math
import os
import sys

from store_art import Doc, H, W, calm, fmt, sparkle, star_points


class Picture(Doc):
    """A Doc whose gradients are placed in the picture's own coordinates."""

    def user_gradient(self, kind, stops, **kw):
        gid = "u%d" % len(self.defs)
        stop_text = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            fmt(o), c, ' stop-opacity="%s"' % fmt(a) if a < 1 else "") for o, c, a in
            ((s + (1,)) if len(s) == 2 else s for s in stops))
        coords = "".join(' %s="%s"' % (k, fmt(float(v))) for k, v in kw.items())
        self.defs.append('<%sGradient id="%s" gradientUnits="userSpaceOnUse"%s>%s</%sGradient>' % (
            kind, gid, coords, stop_text, kind))
        return "url(#%s)" % gid

    def down(self, stops, y1=0, y2=H):
        return self.user_gradient("linear", stops, x1=0, y1=y1, x2=0, y2=y2)

    def across(self, stops, x1=0, x2=W):
        return self.user_gradient("linear", stops, x1=x1, y1=0, x2=x2, y2=0)

    def glow(self, stops, cx, cy, r):
        return self.user_gradient("radial", stops, cx=cx, cy=cy, r=r)


def lines(doc, colour, opacity, width=7):
    """The court's markings, half court at each end."""
    doc.add('<g fill="none" stroke="%s" stroke-opacity="%s" stroke-width="%s">'
            '<path d="M0 700 H860"/><circle cx="430" cy="700" r="120"/>'
            '<rect x="300" y="0" width="260" height="330"/><circle cx="430" cy="330" r="100"/>'
            '<path d="M70 0 V160 A360 360 0 0 0 790 160 V0"/>'
            '<rect x="300" y="1070" width="260" height="330"/><circle cx="430" cy="1070" r="100"/>'
            '<path d="M70 1400 V1240 A360 360 0 0 1 790 1240 V1400"/></g>' % (colour, fmt(opacity), width))


# A phone shows the board from x 115 to 745 and y 140 to 1260; taller phones
# add the bands above the ceiling and below the flippers, tablets the margins
# beside the walls. The scenery sits where every screen shows it but the ball
# does not go: the corners outside the guides and the strip under the
# flippers, which this outline bounds.
EDGE = [(0, 900), (115, 918), (240, 1078), (300, 1160), (360, 1195), (430, 1205), (500, 1195), (560, 1160),
        (620, 1078), (745, 918), (860, 900)]
GROUND = "M0 1400 " + " ".join("L%d %d" % p for p in EDGE) + " V1400 Z"
EDGE_LINE = "M" + " L".join("%d %d" % p for p in EDGE)


def ground_y(x):
    """The top of the ground at x."""
    for (x0, y0), (x1, y1) in zip(EDGE, EDGE[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return EDGE[0][1]


def on_ground(x, y, w, h):
    return all(py >= ground_y(px) for px, py in ((x, y), (x + w, y), (x, y + h), (x + w, y + h)))


def crowd(doc, top, rows, colours, seed):
    """Rows of fans as heads and shoulders, the nearest row lowest."""
    for r in range(rows):
        y = top + r * 34
        for i, x in enumerate(range(-10 + (r % 2) * 17, W + 20, 34)):
            c = colours[(i * 7 + r * 3 + seed) % len(colours)]
            doc.circle(x, y, 11, c)
            doc.rect(x - 15, y + 10, 30, 30, c, rx="10")


def arena_court(doc):
    """A packed arena: a blue court under spotlights, painted keys, the crowd over the ceiling."""
    doc.rect(0, 0, W, H, doc.down([(0, "#0c1a48"), (0.5, "#14286a"), (1, "#0c1a48")]))
    for x in (200, 660):
        doc.poly([(x - 30, 0), (x + 30, 0), (x + 200, H), (x - 200, H)],
                 doc.down([(0, "#9fc0ff", 0.2), (1, "#9fc0ff", 0)]))
    doc.rect(300, 0, 260, 330, "#d2452c", fill_opacity="0.3")
    doc.rect(300, 1070, 260, 330, "#d2452c", fill_opacity="0.3")
    lines(doc, "#dce6ff", 0.28)
    # The team's mark in the centre circle: a ball in a ring.
    doc.circle(430, 700, 116, "#0a1640", fill_opacity="0.5")
    doc.circle(430, 700, 70, "none", stroke="#ff6a3d", stroke_opacity="0.4", stroke_width="12")
    doc.path("M360 700 H500 M430 630 V770 M386 648 Q424 700 386 752 M474 648 Q436 700 474 752",
             stroke="#ff6a3d", stroke_opacity="0.4", stroke_width="8")
    crowd(doc, 0, 4, ["#2a3a7a", "#46306e", "#1f5280", "#5a4090", "#30306a"], 0)
    for i in range(16):
        sparkle(doc, (i * 173 + 40) % W, 12 + (i * 53) % 110, 7 + i % 3 * 3, "#ffffff", 0.8)
    doc.rect(0, 136, W, 12, "#ff6a3d")


def arena_floor(doc):
    """The arena's baseline: advertising boards and the front row's shoes."""
    doc.path(GROUND, "#0a1236")
    doc.path(EDGE_LINE, stroke="#ff6a3d", stroke_width="8")
    for i, c in enumerate(("#ff6a3d", "#3a86ff", "#ffc83d", "#3a86ff", "#ff6a3d")):
        doc.rect(i * 172 + 6, 1212, 160, 46, c, rx="8")
        doc.rect(i * 172 + 30, 1228, 112, 14, "#ffffff", fill_opacity="0.75", rx="7")
    # Photographers crouched in the corners, their flashes going off.
    for x, y in ((150, 1040), (710, 1040), (60, 1000), (800, 1000)):
        doc.circle(x, y, 16, "#2a3a7a")
        doc.rect(x - 22, y + 14, 44, 40, "#2a3a7a", rx="12")
        sparkle(doc, x + 14, y - 12, 16, "#ffffff", 0.9)
    crowd(doc, 1280, 4, ["#2a3a7a", "#46306e", "#1f5280", "#5a4090"], 2)


def hardwood(doc):
    """A practice gym's maple boards under warm lamps, the keys in orange."""
    plank = 43
    tones = ["#5a3418", "#4e2c14", "#64391c", "#553016"]
    for k in range(W // plank + 1):
        x = k * plank
        doc.rect(x, 0, plank, H, tones[k % 4])
        # Board ends, staggered from plank to plank.
        for y in range((k * 173) % 320 - 320, H, 320):
            doc.rect(x, y, plank, 4, "#2a1608", fill_opacity="0.55")
        doc.rect(x, 0, 3, H, "#2a1608", fill_opacity="0.5")
    doc.rect(300, 0, 260, 330, "#e0641e", fill_opacity="0.45")
    doc.rect(300, 1070, 260, 330, "#e0641e", fill_opacity="0.45")
    doc.circle(430, 700, 120, "#e0641e", fill_opacity="0.4")
    lines(doc, "#fff6e6", 0.55, 9)
    # Lamps above the ceiling, each throwing its pool of light.
    for x in (150, 430, 710):
        doc.ellipse(x, 60, 200, 130, doc.glow([(0, "#ffe2a8", 0.5), (1, "#ffe2a8", 0)], x, 60, 200))
        doc.rect(x - 50, 0, 100, 26, "#2a1608", rx="10")
        doc.rect(x - 40, 22, 80, 10, "#fff4d0", rx="5")


def gym_floor(doc):
    """Blue wall pads along the baseline and the gym's bleachers in the corners."""
    doc.path(GROUND, "#1c3470")
    doc.path(EDGE_LINE, stroke="#fff6e6", stroke_width="8")
    # Bleachers in the corners.
    for y in range(930, 1400, 40):
        for x0, x1 in ((0, 240), (620, 860)):
            x = x0
            while x < x1 and not on_ground(x, y, 1, 10):
                x += 4
            end = x
            while end < x1 and on_ground(end, y, 1, 10):
                end += 4
            if end - x > 8:
                doc.rect(x + 4, y, end - x - 8, 10, "#3a5cb0")
    for i in range(6):
        doc.rect(i * 146 - 10, 1232, 138, 168, "#23408a" if i % 2 else "#2a4ca0", rx="12")
        doc.circle(i * 146 + 59, 1290, 16, "#ffc83d", fill_opacity="0.8")


def street(doc):
    """An outdoor court: asphalt, chalky yellow lines, a chain-link fence, a kerb."""
    doc.rect(0, 0, W, H, doc.down([(0, "#3a4044"), (1, "#262b2e")]))
    # Grit of the asphalt.
    for i in range(300):
        x, y = (i * 211) % W, (i * 379) % H
        doc.circle(x, y, 2 + i % 3, "#a8b2b8" if i % 2 else "#0c0e10", fill_opacity="0.3")
    # Cracks and a puddle.
    for x, y, d in ((180, 420, "l60 40 l-20 50 l40 60 l-30 40"), (620, 860, "l-50 50 l30 40 l-40 70"),
                    (520, 260, "l40 30 l10 60 l50 20")):
        doc.path("M%d %d %s" % (x, y, d), stroke="#0c0e10", stroke_opacity="0.7", stroke_width="5")
    doc.ellipse(250, 880, 80, 26, "#6a8aa0", fill_opacity="0.25")
    lines(doc, "#ffe14a", 0.45, 10)
    # The fence over the ceiling and down the corners of the arch.
    fence = []
    for k in range(-10, 34):
        fence.append("M%d 0 l260 260 M%d 0 l-260 260" % (k * 36, k * 36))
    doc.path(" ".join(fence), stroke="#b8c2c8", stroke_opacity="0.35", stroke_width="3")
    doc.rect(0, 0, W, 8, "#c8d0d6")
    doc.rect(0, 256, W, 6, "#c8d0d6", fill_opacity="0.5")
    for x in (120, 430, 740):
        doc.rect(x - 6, 0, 12, 262, "#c8d0d6", fill_opacity="0.6")


def street_floor(doc):
    """The kerb and pavement under the flippers, a drain, chalk scribbles by the kerb."""
    doc.path(GROUND, "#2a2e31")
    for y in range(900, 1400, 40):
        for x in range(-((y // 40) % 2) * 40, W, 80):
            if on_ground(x + 3, y + 3, 74, 34):
                doc.rect(x + 3, y + 3, 74, 34, "#3a3f43", rx="3")
    doc.path(EDGE_LINE, stroke="#7a8084", stroke_width="16")
    doc.rect(370, 1236, 120, 44, "#14171a", rx="6")
    for x in range(382, 490, 16):
        doc.rect(x, 1242, 8, 32, "#3a4044", rx="3")
    for x, y, c in ((200, 1250, "#7bff6a"), (560, 1255, "#ffd23f")):
        doc.path("M%d %d q20 -40 40 0 t40 0 t40 0 M%d %d v50" % (x, y, x + 40, y - 25), stroke=c,
                 stroke_width="12", stroke_linecap="round")


def tree(doc, x, base, s, colour):
    doc.rect(x - 8 * s, base - 60 * s, 16 * s, 70 * s, colour)
    doc.poly([(x, base - 260 * s), (x + 70 * s, base - 120 * s), (x + 40 * s, base - 120 * s),
              (x + 90 * s, base - 40 * s), (x - 90 * s, base - 40 * s), (x - 40 * s, base - 120 * s),
              (x - 70 * s, base - 120 * s)], colour)


def night(doc):
    """A park court after dark: stars, a crescent moon, a lamp's pool of light."""
    doc.rect(0, 0, W, H, doc.down([(0, "#241050"), (0.55, "#160a3a"), (1, "#0a0520")]))
    for i in range(110):
        x, y = (i * 211 + 17) % W, (i * 389 + 5) % 1100
        doc.circle(x, y, 1.4 + i % 3, "#ffffff", fill_opacity="0.55")
    for i, (x, y) in enumerate(((180, 200), (640, 470), (200, 760), (560, 250), (700, 900))):
        sparkle(doc, x, y, 16 - i * 2, "#fff6d6", 0.8)
    doc.circle(600, 360, 170, doc.glow([(0, "#fff6d6", 0.25), (1, "#fff6d6", 0)], 600, 360, 170))
    # The crescent: the moon's outer edge, then back along the shadow's.
    doc.path("M630 292 A74 74 0 1 0 672 396 A64 64 0 1 1 630 292 Z", "#fff2c4", fill_opacity="0.85")
    lines(doc, "#c9b8ff", 0.16)


def park_floor(doc):
    """Hills with pines and a lamp each side, fireflies in the grass."""
    doc.path(GROUND, doc.down([(0, "#2a1d5a"), (1, "#140c30")], 900, H))
    for x, s in ((150, 1.0), (230, 0.7), (630, 0.7), (710, 1.0)):
        tree(doc, x, ground_y(x) + 70 * s, s, "#06030f")
    for x, side in ((60, 1), (800, -1)):
        doc.rect(x - 7, ground_y(x) - 260, 14, 400, "#06030f")
        doc.path("M%d %d q%d -24 %d 14" % (x, ground_y(x) - 256, side * 40, side * 60), stroke="#06030f",
                 stroke_width="10")
        lamp = (x + side * 60, ground_y(x) - 236)
        doc.circle(lamp[0], lamp[1], 70, doc.glow([(0, "#ffe9a0", 0.45), (1, "#ffe9a0", 0)], lamp[0], lamp[1], 70))
        doc.ellipse(lamp[0], lamp[1], 20, 10, "#fff2c4")
    for i in range(26):
        x = (i * 131 + 60) % W
        y = ground_y(x) + 30 + (i * 37) % 150
        doc.circle(x, y, 4, "#c8ff6a", fill_opacity="0.85")


def bubble(doc, x, y, r):
    doc.circle(x, y, r, "none", stroke="#bff6ff", stroke_opacity="0.5", stroke_width=fmt(max(2.0, r / 5)))
    doc.circle(x - r / 3, y - r / 3, r / 4, "#ffffff", fill_opacity="0.55")


def fish(doc, x, y, s, colour, facing=1, opacity=1.0):
    doc.ellipse(x, y, 34 * s, 16 * s, colour, fill_opacity=opacity)
    doc.poly([(x - facing * 30 * s, y), (x - facing * 56 * s, y - 16 * s), (x - facing * 56 * s, y + 16 * s)], colour,
             fill_opacity=opacity)
    doc.circle(x + facing * 18 * s, y - 4 * s, 3.5 * s, "#06283a")


def ocean(doc):
    """Under the sea: light falling from the surface, bubbles and shoals."""
    doc.rect(0, 0, W, H, doc.down([(0, "#0e6a94"), (0.35, "#0a4c74"), (1, "#052038")]))
    doc.path("M0 0 H860 V70 " + " ".join("Q%d %d %d 70" % (x - 27, 52 if (x // 54) % 2 else 88, x - 54)
                                         for x in range(W, 0, -54)) + " Z", "#5ad8f4", fill_opacity="0.45")
    for x, w in ((100, 70), (330, 110), (560, 80), (760, 60)):
        doc.poly([(x, 60), (x + w, 60), (x + w * 2.6, 1300), (x + w * 0.8, 1300)],
                 doc.down([(0, "#bff6ff", 0.22), (1, "#bff6ff", 0)], 60, 1300))
    for x, y, r in ((170, 300, 14), (200, 380, 8), (180, 450, 11), (690, 620, 15), (670, 700, 9), (700, 770, 6),
                    (160, 1000, 10), (640, 180, 12), (430, 110, 10), (470, 90, 6), (520, 900, 8)):
        bubble(doc, x, y, r)
    # A shoal far off in the blue, then nearer fish by the walls.
    for k in range(9):
        fish(doc, 300 + (k % 3) * 70 + (k // 3) * 30, 520 + (k // 3) * 44, 0.7, "#7fd8ff", -1, 0.25)
    fish(doc, 240, 880, 1.0, "#ffa24a", 1, 0.45)
    fish(doc, 620, 1000, 0.8, "#ffe14a", -1, 0.45)


def sea_floor(doc):
    """Sand, kelp and starfish, a chest half buried under the flippers."""
    for x, h, c in ((70, 620, "#1f8a5a"), (140, 520, "#2aa86a"), (200, 330, "#1f8a5a"), (660, 330, "#2aa86a"),
                    (720, 520, "#1f8a5a"), (790, 620, "#2aa86a")):
        pts = [(x + 16 * math.sin(k * 0.9) - 12, 1400 - h * k / 12) for k in range(13)]
        pts += [(px + 24, py) for px, py in reversed(pts)]
        doc.poly(pts, c)
    sand = [(x, ground_y(x) + 60 + 20 * math.sin(x / 40.0)) for x in range(0, W + 1, 20)]
    doc.poly([(0, H)] + sand + [(W, H)], "#c8a46a")
    doc.poly([(0, H)] + [(x, y + 50) for x, y in sand] + [(W, H)], "#a8844e")
    doc.rect(380, 1250, 100, 60, "#6a3a1a", rx="8")
    doc.rect(380, 1250, 100, 14, "#8a5226", rx="6")
    doc.rect(422, 1262, 16, 18, "#ffd54a", rx="3")
    for x, y in ((150, 1080), (710, 1090), (280, 1260), (590, 1270)):
        doc.poly(star_points(x, y, 28, 12), "#ff7a5a")


def flame(doc, x, base, w, h, colour):
    doc.path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        fmt(x - w), fmt(base), fmt(x - w), fmt(base - h * 0.55), fmt(x), fmt(base - h),
        fmt(x + w * 0.25), fmt(base - h * 0.6), fmt(x + w * 0.6), fmt(base - h * 0.5),
        fmt(x + w), fmt(base - h * 0.2), fmt(x + w), fmt(base)), colour)


def boss(doc):
    """The boss's den: iron walls, a great horned crest, a red glow."""
    doc.rect(0, 0, W, H, doc.down([(0, "#3a0808"), (0.5, "#240404"), (1, "#3a0a04")]))
    doc.rect(0, 0, W, H, doc.glow([(0, "#ff3a1a", 0.22), (1, "#ff3a1a", 0)], 430, 700, 520))
    # The crest in the middle of the board: horns over a shield with a flaming ball.
    doc.path("M190 300 Q150 560 330 640 L300 480 Z M670 300 Q710 560 530 640 L560 480 Z", "#6a1a10")
    doc.path("M300 460 H560 V700 Q560 860 430 930 Q300 860 300 700 Z", "#4a0a08", stroke="#7a2a14",
             stroke_width="14")
    doc.circle(430, 660, 90, "#5a1408")
    doc.path("M340 660 H520 M430 570 V750 M368 596 Q414 660 368 724 M492 596 Q446 660 492 724", stroke="#3a0606",
             stroke_width="12")
    # Plates and rivets down the walls, spikes from the ceiling.
    for x in (0, 760):
        for y in range(30, H, 120):
            doc.rect(x + 8, y, 84, 104, "#4a1210", rx="6")
            for dx, dy in ((14, 12), (70, 12), (14, 92), (70, 92)):
                doc.circle(x + 8 + dx, y + dy, 5, "#9a3a1a")
    for x in list(range(100, 300, 40)) + list(range(560, 760, 40)):
        doc.poly([(x, 140), (x + 40, 140), (x + 20, 200)], "#6a1a10")
    doc.rect(0, 120, W, 24, "#5a1410")
    lines(doc, "#ff9a7a", 0.12)


def boss_floor(doc):
    """Fire under the flippers and up the corners, three tongues deep, with embers."""
    doc.path(GROUND, doc.down([(0, "#8a1a0a"), (1, "#ff5a12")], 900, H))
    for depth, (w, colour, step) in enumerate(((34, "#c8200c", 44), (24, "#ff7a1a", 38), (14, "#ffc23a", 30))):
        for x in range(-10 + depth * 11, W + 20, step):
            reach = H - max(ground_y(x - w), ground_y(x), ground_y(x + w)) + 20
            flame(doc, x, H, w, reach * (1 - 0.22 * depth) - (x * 7) % 30, colour)
    for i in range(30):
        x, y = (i * 151 + 20) % W, 900 + (i * 97) % 300
        if abs(x - 430) > 260:
            doc.circle(x, y, 3 + i % 3, "#ffb03a", fill_opacity="0.8")


# Each background: its art, how much its play area is darkened, what lies
# under the flippers (drawn over the darkening), and how deep the shade round
# the flippers is, which keeps them clear of the scenery's colours.
BACKGROUNDS = [("background_court", arena_court, 0.3, arena_floor, 0.45),
               ("background_hardwood", hardwood, 0.55, gym_floor, 0.7),
               ("background_street", street, 0.35, street_floor, 0.6),
               ("background_night", night, 0.2, park_floor, 0.2),
               ("background_ocean", ocean, 0.5, sea_floor, 0.5),
               ("background_boss", boss, 0.25, boss_floor, 0.5)]


def background(draw, veil, ground, shade):
    doc = Picture(W, H)
    draw(doc)
    calm(doc, veil)
    ground(doc)
    doc.circle(430, 1110, 300, doc.glow([(0, "#000000", shade), (0.6, "#000000", shade * 0.8),
                                               (1, "#000000", 0)], 430, 1110, 300),
               transform="matrix(1 0 0 0.733 0 296)")
    return doc


# Bonus icons ---------------------------------------------------------------

def badge(doc, rim, face):
    """The icon's coin: a light rim round a coloured face, so it reads on any floor."""
    doc.circle(64, 64, 61, "#ffffff")
    doc.circle(64, 64, 55, doc.glow([(0, face[0]), (1, face[1])], 52, 46, 70))
    doc.circle(64, 64, 55, "none", stroke=rim, stroke_width="4")


def bonus_double(doc):
    badge(doc, "#4a1a9a", ("#b06cff", "#5a1ac8"))
    # "x2": a small x and a big 2, dark-outlined white.
    for colour, width in (("#2a0a5a", 26), ("#ffffff", 14)):
        doc.path("M22 58 L44 84 M44 58 L22 84", stroke=colour, stroke_width=str(width - 3), stroke_linecap="round")
        doc.path("M58 46 Q60 28 80 28 Q102 28 102 48 Q102 62 86 74 L62 94 H104", stroke=colour,
                 stroke_width=str(width), stroke_linecap="round", stroke_linejoin="round")


def bonus_enlarge(doc):
    badge(doc, "#0a3a7a", ("#5ab4ff", "#1a5ac8"))
    # A hoop with its net, and arrows pushing out to both sides.
    doc.path("M44 62 L50 96 H78 L84 62", "#ffffff", fill_opacity="0.9")
    doc.path("M47 72 H81 M49 84 H79 M56 62 L60 96 M72 62 L68 96", stroke="#1a5ac8", stroke_width="3")
    doc.ellipse(64, 60, 26, 8, "none", stroke="#ff7a1a", stroke_width="8")
    for side in (-1, 1):
        tip = 64 + side * 54
        doc.poly([(tip, 48), (tip - side * 20, 30), (tip - side * 20, 40), (64 + side * 30, 40), (64 + side * 30, 56),
                  (tip - side * 20, 56), (tip - side * 20, 66)], "#ffd54a", stroke="#0a3a7a", stroke_width="3",
                 stroke_linejoin="round")


def bonus_nofail(doc):
    badge(doc, "#0a5a3a", ("#4ae0a0", "#0a9a62"))
    # A shield over a safety net.
    doc.path("M18 92 Q64 120 110 92", stroke="#ffffff", stroke_width="5")
    doc.path("M26 98 L38 88 L50 100 L64 88 L78 100 L90 88 L102 98", stroke="#ffffff", stroke_width="3")
    doc.path("M64 14 L96 26 V56 Q96 84 64 102 Q32 84 32 56 V26 Z", "#ffffff", stroke="#0a5a3a", stroke_width="4",
             stroke_linejoin="round")
    doc.path("M48 56 L60 68 L82 42", stroke="#0a9a62", stroke_width="10", stroke_linecap="round",
             stroke_linejoin="round")


ICONS = [("bonus_double", bonus_double), ("bonus_enlarge", bonus_enlarge), ("bonus_nofail", bonus_nofail)]


def icon(draw):
    doc = Picture(128, 128)
    draw(doc)
    return doc


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "art")
    os.makedirs(out, exist_ok=True)
    pictures = [(name, background(*art)) for name, *art in BACKGROUNDS]
    pictures += [(name, icon(draw)) for name, draw in ICONS]
    for name, doc in pictures:
        with open(os.path.join(out, name + ".svg"), "w") as f:
            f.write(doc.text())


if __name__ == "__main__":
    main()
