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

from store_art import Doc, H, PLAY, W, box, calm, circle_points, fmt, sparkle, star_points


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


def crowd(doc, top, rows, colours, seed):
    """Rows of fans as heads and shoulders, the nearest row lowest."""
    for r in range(rows):
        y = top + r * 34
        for i, x in enumerate(range(-10 + (r % 2) * 17, W + 20, 34)):
            c = colours[(i * 7 + r * 3 + seed) % len(colours)]
            doc.circle(x, y, 11, c)
            doc.rect(x - 15, y + 10, 30, 30, c, rx="10")


def arena_court(doc):
    """A packed arena: blue boards, painted keys, the crowd over the ceiling."""
    doc.rect(0, 0, W, H, doc.down([(0, "#0a1436"), (0.5, "#12225a"), (1, "#0a1436")]))
    doc.rect(0, 0, W, 150, "#060a1c")
    crowd(doc, 12, 4, ["#27346a", "#3a2a66", "#1f4a72", "#4a3a78", "#2c2c54"], 0)
    # The camera flashes of the crowd.
    for i in range(16):
        sparkle(doc, (i * 173 + 40) % W, 20 + (i * 53) % 110, 7 + i % 3 * 3, "#ffffff", 0.7)
    doc.rect(0, 140, W, 14, "#e8492c")
    doc.rect(300, 1070, 260, 330, "#c23a26", fill_opacity="0.35")
    doc.rect(300, 154, 260, 176, "#c23a26", fill_opacity="0.18")
    lines(doc, "#d8e4ff", 0.2)
    # The team's mark in the centre circle.
    doc.circle(430, 700, 120, "#1b3478", fill_opacity="0.6")
    doc.circle(430, 700, 62, "none", stroke="#e8492c", stroke_opacity="0.35", stroke_width="10")
    doc.path("M368 700 H492 M430 638 V762 M386 656 Q420 700 386 744 M474 656 Q440 700 474 744",
             stroke="#e8492c", stroke_opacity="0.35", stroke_width="8")
    # Advertising boards along the baseline, under the flippers.
    for i, c in enumerate(("#e8492c", "#2f7bff", "#ffc83d", "#2f7bff", "#e8492c")):
        doc.rect(i * 172 + 4, 1318, 164, 70, c, fill_opacity="0.55", rx="8")
        doc.rect(i * 172 + 30, 1344, 112, 18, "#ffffff", fill_opacity="0.5", rx="9")


def hardwood(doc):
    """A practice gym's maple boards under warm lamps, the keys in orange."""
    plank = 43
    tones = ["#6a3e1c", "#5a3418", "#734522", "#61391a"]
    for k in range(W // plank + 1):
        x = k * plank
        doc.rect(x, 0, plank, H, tones[k % 4])
        # Board ends, staggered from plank to plank.
        for y in range((k * 173) % 320 - 320, H, 320):
            doc.rect(x, y, plank, 3, "#2a1608", fill_opacity="0.5")
        doc.rect(x, 0, 2, H, "#2a1608", fill_opacity="0.45")
    doc.rect(0, 0, W, H, doc.down([(0, "#ffd9a0", 0.16), (0.45, "#000000", 0.1), (1, "#000000", 0.35)]))
    for y in (330, 1070):
        doc.rect(300, y - (330 if y == 330 else 0), 260, 330, "#d2601e", fill_opacity="0.35")
    doc.circle(430, 700, 120, "#d2601e", fill_opacity="0.3")
    lines(doc, "#fff1dc", 0.35, 8)
    # Lamps above the ceiling, each throwing its pool of light.
    for x in (150, 430, 710):
        doc.ellipse(x, 40, 150, 90, doc.glow([(0, "#ffe2a8", 0.4), (1, "#ffe2a8", 0)], x, 40, 150))
        doc.rect(x - 50, 0, 100, 26, "#2a1608", rx="10")
        doc.rect(x - 40, 22, 80, 10, "#fff4d0", rx="5")
    # A gym's wall pads along the baseline.
    for i in range(6):
        doc.rect(i * 146 - 10, 1330, 138, 70, "#23408a" if i % 2 else "#1c3470", rx="10")


def street(doc):
    """An outdoor court: asphalt, chalky lines, a chain-link fence and a kerb."""
    doc.rect(0, 0, W, H, doc.down([(0, "#2b3033"), (1, "#1c2023")]))
    # Grit of the asphalt.
    for i in range(260):
        x, y = (i * 211) % W, (i * 379) % H
        doc.circle(x, y, 2 + i % 3, "#8a949a" if i % 2 else "#0c0e10", fill_opacity="0.22")
    # Cracks.
    for x, y, d in ((180, 420, "l60 40 l-20 50 l40 60"), (620, 860, "l-50 50 l30 40 l-40 70"),
                    (520, 300, "l40 30 l10 60")):
        doc.path("M%d %d %s" % (x, y, d), stroke="#0c0e10", stroke_opacity="0.55", stroke_width="4")
    lines(doc, "#ffe14a", 0.3, 9)
    # The fence over the ceiling, with its posts and top rail.
    fence = []
    for k in range(-8, 30):
        fence.append("M%d 0 l150 150 M%d 0 l-150 150" % (k * 36, k * 36))
    doc.path(" ".join(fence), stroke="#9aa6ad", stroke_opacity="0.45", stroke_width="3")
    doc.rect(0, 0, W, 8, "#b8c2c8")
    doc.rect(0, 146, W, 6, "#b8c2c8")
    for x in (0, 286, 572, 852):
        doc.rect(x - 4, 0, 16, 152, "#c8d0d6")
    # Behind the fence: a brick wall glimpsed at the very top.
    # Under the flippers: the kerb, a drain and a hopscotch in chalk.
    doc.rect(0, 1330, W, 70, "#4a5054")
    doc.rect(0, 1324, W, 12, "#8a9094")
    for x in range(0, W, 96):
        doc.rect(x, 1324, 4, 76, "#1c2023", fill_opacity="0.6")
    doc.rect(370, 1346, 120, 40, "#14171a", rx="6")
    for x in range(382, 490, 16):
        doc.rect(x, 1352, 8, 28, "#2f3438", rx="3")
    # Tags on the walls' margins, out of the ball's way.
    for x, y, c in ((14, 560, "#ff4fd8"), (780, 880, "#4cf0ff"), (20, 1160, "#7bff6a")):
        doc.path("M%d %d q20 -40 40 0 t40 0 M%d %d v60" % (x, y, x + 30, y - 20), stroke=c, stroke_opacity="0.5",
                 stroke_width="10", stroke_linecap="round")


def tree(doc, x, base, s, colour):
    doc.rect(x - 8 * s, base - 60 * s, 16 * s, 70 * s, colour)
    doc.poly([(x, base - 260 * s), (x + 70 * s, base - 120 * s), (x + 40 * s, base - 120 * s),
              (x + 90 * s, base - 40 * s), (x - 90 * s, base - 40 * s), (x - 40 * s, base - 120 * s),
              (x - 70 * s, base - 120 * s)], colour)


def night(doc):
    """A park court after dark: stars, a crescent moon, lamps and pines."""
    doc.rect(0, 0, W, H, doc.down([(0, "#1a0c3c"), (0.55, "#120830"), (1, "#07041a")]))
    for i in range(80):
        x, y = (i * 211 + 17) % W, (i * 389 + 5) % 1000
        doc.circle(x, y, 1.2 + i % 3 * 0.9, "#ffffff", fill_opacity="0.3" if 120 < x < 740 else "0.75")
    for i, (x, y) in enumerate(((60, 90), (800, 420), (40, 760), (820, 980))):
        sparkle(doc, x, y, 14 - i * 2, "#fff6d6", 0.9)
    doc.circle(690, 90, 62, doc.glow([(0, "#fff6d6", 0.35), (1, "#fff6d6", 0)], 690, 90, 140))
    doc.circle(690, 90, 48, "#fff2c4")
    doc.circle(712, 74, 42, "#1a0c3c")
    lines(doc, "#c9b8ff", 0.14)
    # Two lamps over the walls with their pools of light on the court.
    for x, side in ((40, 1), (820, -1)):
        doc.poly([(x + side * 40, 230), (x + side * 230, 1250), (x - side * 20, 1250)],
                 doc.down([(0, "#ffe9a0", 0.16), (1, "#ffe9a0", 0)], 230, 1250))
        doc.rect(x - 6, 200, 12, 1200, "#05030f")
        doc.path("M%d 204 q%d -20 %d 12" % (x, side * 30, side * 46), stroke="#05030f", stroke_width="10")
        doc.ellipse(x + side * 46, 222, 20, 9, "#fff2c4")
    # The park's pines, black against the sky, below the flippers.
    doc.rect(0, 1290, W, 110, "#05030f")
    for x, s in ((40, 1.3), (150, 0.9), (250, 1.1), (610, 1.0), (720, 1.3), (830, 0.9)):
        tree(doc, x, 1330, s, "#05030f")
    for i in range(14):
        doc.circle((i * 131 + 60) % W, 1340 + (i * 37) % 40, 3, "#c8ff6a", fill_opacity="0.7")


def bubble(doc, x, y, r):
    doc.circle(x, y, r, "none", stroke="#bff6ff", stroke_opacity="0.45", stroke_width=fmt(max(2.0, r / 5)))
    doc.circle(x - r / 3, y - r / 3, r / 4, "#ffffff", fill_opacity="0.5")


def fish(doc, x, y, s, colour, facing=1):
    doc.ellipse(x, y, 34 * s, 16 * s, colour)
    doc.poly([(x - facing * 30 * s, y), (x - facing * 56 * s, y - 16 * s), (x - facing * 56 * s, y + 16 * s)], colour)
    doc.circle(x + facing * 18 * s, y - 4 * s, 3.5 * s, "#06283a")


def ocean(doc):
    """Under the sea: light falling from the surface, kelp, bubbles, fish and sand."""
    doc.rect(0, 0, W, H, doc.down([(0, "#0c5f86"), (0.3, "#08466a"), (1, "#041a30")]))
    # The surface, rippling over the ceiling.
    doc.path("M0 0 H860 V70 " + " ".join("Q%d %d %d 70" % (x - 27, 52 if (x // 54) % 2 else 88, x - 54)
                                         for x in range(W, 0, -54)) + " Z", "#4fd0f0", fill_opacity="0.35")
    for x, w in ((120, 70), (330, 110), (560, 80), (760, 60)):
        doc.poly([(x, 60), (x + w, 60), (x + w * 2.6, 1300), (x + w * 0.8, 1300)],
                 doc.down([(0, "#bff6ff", 0.16), (1, "#bff6ff", 0)], 60, 1300))
    for x, y, r in ((40, 300, 14), (70, 380, 8), (50, 450, 11), (810, 620, 15), (790, 700, 9), (820, 770, 6),
                    (60, 1000, 10), (800, 1150, 12), (430, 110, 10), (470, 90, 6)):
        bubble(doc, x, y, r)
    fish(doc, 60, 560, 1.0, "#ffa24a", 1)
    fish(doc, 800, 300, 0.8, "#ffe14a", -1)
    fish(doc, 790, 960, 1.1, "#ff7ab8", -1)
    # Kelp rising from the sand along the walls and under the flippers.
    for x, h, c in ((20, 700, "#1f8a5a"), (60, 460, "#2aa86a"), (800, 620, "#1f8a5a"), (840, 420, "#2aa86a"),
                    (200, 200, "#1f8a5a"), (660, 240, "#2aa86a")):
        pts = [(x + 16 * math.sin(k * 0.9) - 10, 1400 - h * k / 12) for k in range(13)]
        pts += [(px + 22, py) for px, py in reversed(pts)]
        doc.poly(pts, c, fill_opacity="0.85")
    doc.path("M0 1300 Q160 1250 320 1300 T640 1290 T860 1280 V1400 H0 Z", "#c8a46a")
    doc.path("M0 1340 Q200 1300 400 1345 T860 1330 V1400 H0 Z", "#a8844e")
    for x, y in ((120, 1350), (540, 1330), (720, 1370)):
        doc.poly(star_points(x, y, 26, 11), "#ff7a5a")


def flame(doc, x, base, w, h, colour):
    doc.path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        fmt(x - w), fmt(base), fmt(x - w), fmt(base - h * 0.55), fmt(x), fmt(base - h),
        fmt(x + w * 0.25), fmt(base - h * 0.6), fmt(x + w * 0.6), fmt(base - h * 0.5),
        fmt(x + w), fmt(base - h * 0.2), fmt(x + w), fmt(base)), colour)


def boss(doc):
    """The boss's den: an iron arena, a horned crest over the ceiling, fire below."""
    doc.rect(0, 0, W, H, doc.down([(0, "#2a0606"), (0.5, "#1a0404"), (1, "#2a0804")]))
    doc.rect(0, 0, W, H, doc.glow([(0, "#ff3a1a", 0.18), (1, "#ff3a1a", 0)], 430, 700, 560))
    # Rivets and plates down the walls' margins.
    for x in (0, 790):
        doc.rect(x, 0, 70, H, "#140303")
        for y in range(30, H, 120):
            doc.rect(x + 8, y, 54, 104, "#3a0c0a", rx="6")
            for dx, dy in ((16, 12), (46, 12), (16, 92), (46, 92)):
                doc.circle(x + 8 + dx - 8, y + dy, 4, "#7a2a1a")
    # The crest: a horned shield with a flaming ball.
    doc.path("M260 20 Q250 110 330 150 L300 60 Z M600 20 Q610 110 530 150 L560 60 Z", "#c8a04a")
    doc.path("M330 10 H530 V90 Q530 140 430 160 Q330 140 330 90 Z", "#5a0c0c", stroke="#c8a04a",
             stroke_width="8")
    doc.circle(430, 82, 40, "#ff6a1a")
    doc.path("M390 82 H470 M430 42 V122 M402 52 Q424 82 402 112 M458 52 Q436 82 458 112", stroke="#3a0808",
             stroke_width="6")
    for x in (365, 495):
        doc.poly(star_points(x, 60, 12, 5), "#ffd54a")
    # Spikes hanging from the ceiling at the walls.
    for x in range(70, 220, 38):
        doc.poly([(x, 150), (x + 38, 150), (x + 19, 196)], "#4a1010")
    for x in range(640, 790, 38):
        doc.poly([(x, 150), (x + 38, 150), (x + 19, 196)], "#4a1010")
    lines(doc, "#ff9a7a", 0.12)
    # Fire under the flippers, three tongues deep, and its embers.
    for i in range(12):
        flame(doc, i * 78 + 10, 1400, 60, 240 + (i * 53) % 90, "#b8200c")
    for i in range(12):
        flame(doc, i * 78 + 40, 1400, 44, 160 + (i * 71) % 70, "#ff5a12")
    for i in range(12):
        flame(doc, i * 78 + 22, 1400, 26, 90 + (i * 37) % 50, "#ffc23a")
    for i in range(30):
        x, y = (i * 151 + 20) % W, 1000 + (i * 97) % 240
        doc.circle(x, y, 2 + i % 3, "#ffb03a", fill_opacity="0.7" if abs(x - 430) > 300 else "0.35")


BACKGROUNDS = [("background_court", arena_court, 0.3), ("background_hardwood", hardwood, 0.45),
               ("background_street", street, 0.3), ("background_night", night, 0.15),
               ("background_ocean", ocean, 0.35), ("background_boss", boss, 0.2)]


def background(draw, veil):
    doc = Picture(W, H)
    draw(doc)
    calm(doc, veil)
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
    pictures = [(name, background(draw, veil)) for name, draw, veil in BACKGROUNDS]
    pictures += [(name, icon(draw)) for name, draw in ICONS]
    for name, doc in pictures:
        with open(os.path.join(out, name + ".svg"), "w") as f:
            f.write(doc.text())


if __name__ == "__main__":
    main()
