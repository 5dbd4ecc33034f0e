#!/usr/bin/python3
"""Draws the app's UI sprites and packs them into resources/atlas/atlas.png and atlas.json.

Index
  1. Palette, sizes and the drawing canvas (supersampled for smooth edges)
  2. Shapes and symbols shared by several sprites
  3. The sprites, in groups: frames, controls, icons, tickets, specials, location and timeline
     icons, image-button state sets, toggles, effects
  4. Packing, writing the atlas and its README

Needs the Debian package python3-pil; run it with the system interpreter:
    /usr/bin/python3 tools/media/gen_atlas.py
Every sprite is drawn at twice its size on the 1280 x 720 layout ("scale": 2 in the JSON), so it
stays crisp at 1920 x 1080. Nine-slice borders are given in atlas pixels as [left, bottom, right,
top]; x and y are the top-left corner of the sprite in the atlas image, y counted from the top.
"""

import json
import math
import os
import sys

try:
    from PIL import Image, ImageDraw, ImageFilter, ImageFont
except ImportError:
    sys.exit("gen_atlas.py needs PIL: install the Debian package python3-pil and run /usr/bin/python3")

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT_DIR = os.path.join(ROOT, "resources", "atlas")
FONT_BOLD = os.path.join(ROOT, "resources", "fonts", "DejaVuSans-Bold.ttf")

# ---------------------------------------------------------------------------
# 1. Palette, sizes and the canvas
# ---------------------------------------------------------------------------

NIGHT = "#14213D"
DEEP = "#0B1426"
RAISED = "#22335A"
TEXT = "#F2EFE6"
TEXT2 = "#A9B4C8"
LAMP = "#F5B82E"
TAXI = "#F2C230"
BUS = "#2E86DE"
SUBWAY = "#D63031"
BLACK = "#1E1E1E"
HELI = "#8E44AD"
DOUBLE = "#16A085"
GREEN = "#2ECC71"
WARN = "#F1C40F"
DANGER = "#E74C3C"
PAPER = "#F3EBD8"
INK = "#2B2620"
WHITE = "#FFFFFF"

SCALE = 2          # atlas pixels per layout pixel
SS = 4             # supersampling factor while drawing
MAX_ATLAS = 2048
PADDING = 1        # transparent-free gutter around every sprite, filled by edge extrusion


def rgba(colour, alpha=255):
    colour = colour.lstrip("#")
    return (int(colour[0:2], 16), int(colour[2:4], 16), int(colour[4:6], 16), alpha)


def mix(c1, c2, t):
    a, b = rgba(c1), rgba(c2)
    return "#%02X%02X%02X" % tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def lighten(c, t):
    return mix(c, "#FFFFFF", t)


def darken(c, t):
    return mix(c, "#000000", t)


def grey_of(c):
    r, g, b, _ = rgba(c)
    y = int(0.3 * r + 0.59 * g + 0.11 * b)
    return "#%02X%02X%02X" % (y, y, y)


class Canvas:
    """An RGBA drawing surface in sprite pixels, drawn SS times larger and reduced on finish."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.img)

    @staticmethod
    def _c(colour):
        if colour is None:
            return None
        if isinstance(colour, tuple):
            return colour
        return rgba(colour)

    def rrect(self, x0, y0, x1, y1, r, fill=None, outline=None, width=0):
        self.d.rounded_rectangle([x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1], radius=r * SS,
                                 fill=self._c(fill), outline=self._c(outline), width=int(width * SS))

    def ellipse(self, cx, cy, rx, ry=None, fill=None, outline=None, width=0):
        ry = rx if ry is None else ry
        self.d.ellipse([(cx - rx) * SS, (cy - ry) * SS, (cx + rx) * SS, (cy + ry) * SS],
                       fill=self._c(fill), outline=self._c(outline), width=int(width * SS))

    def polygon(self, pts, fill):
        self.d.polygon([(x * SS, y * SS) for x, y in pts], fill=self._c(fill))

    def line(self, pts, colour, width, round_caps=True):
        p = [(x * SS, y * SS) for x, y in pts]
        self.d.line(p, fill=self._c(colour), width=int(width * SS), joint="curve")
        if round_caps:
            r = width * SS / 2.0
            for x, y in (p[0], p[-1]):
                self.d.ellipse([x - r, y - r, x + r, y + r], fill=self._c(colour))

    def arc(self, cx, cy, r, start, end, colour, width):
        self.d.arc([(cx - r) * SS, (cy - r) * SS, (cx + r) * SS, (cy + r) * SS], start, end,
                   fill=self._c(colour), width=int(width * SS))

    def text(self, cx, cy, s, size, colour, font=FONT_BOLD):
        f = ImageFont.truetype(font, int(size * SS))
        self.d.text((cx * SS, cy * SS), s, font=f, fill=self._c(colour), anchor="mm")

    def blurred(self, draw_fn, radius):
        """Draws with draw_fn on a separate layer, blurs it by radius sprite pixels, lays it under."""
        layer = Canvas(self.w, self.h)
        draw_fn(layer)
        soft = layer.img.filter(ImageFilter.GaussianBlur(radius * SS))
        self.img = Image.alpha_composite(self.img, soft)
        self.d = ImageDraw.Draw(self.img)

    def paste(self, other, x=0, y=0):
        self.img.alpha_composite(other.img, (int(x * SS), int(y * SS)))
        self.d = ImageDraw.Draw(self.img)

    def finish(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


SPRITES = {}    # name -> (image, border, group, use)


# Sprites of one opaque white, marked "solid" in the index: the renderer draws them as plain
# rectangles without loading the atlas picture (a screen of plain colours never needs it).
SOLID = set()


def add(name, img, use, group, border=(0, 0, 0, 0)):
    if name in SPRITES:
        raise ValueError("sprite drawn twice: " + name)
    SPRITES[name] = (img, tuple(border), group, use)


# ---------------------------------------------------------------------------
# 2. Shapes and symbols (drawn onto a canvas in a box: x, y, size)
# ---------------------------------------------------------------------------

def sym_letter(c, cx, cy, size, letter, colour):
    c.text(cx, cy + size * 0.02, letter, size * 0.78, colour)


def sym_boat(c, cx, cy, size, colour):
    s = size / 100.0
    c.polygon([(cx - 42 * s, cy + 6 * s), (cx + 42 * s, cy + 6 * s), (cx + 28 * s, cy + 28 * s),
               (cx - 30 * s, cy + 28 * s)], colour)
    c.rrect(cx - 18 * s, cy - 14 * s, cx + 14 * s, cy + 6 * s, 3 * s, fill=colour)
    c.line([(cx + 2 * s, cy - 14 * s), (cx + 2 * s, cy - 34 * s)], colour, 6 * s)
    c.line([(cx - 34 * s, cy + 38 * s), (cx - 12 * s, cy + 34 * s), (cx + 10 * s, cy + 38 * s),
            (cx + 32 * s, cy + 34 * s)], colour, 5 * s)


def sym_rotor(c, cx, cy, size, colour):
    s = size / 100.0
    c.ellipse(cx, cy, 46 * s, outline=colour, width=3 * s)
    for ang in (35, 145):
        a = math.radians(ang)
        dx, dy = math.cos(a) * 44 * s, math.sin(a) * 44 * s
        c.line([(cx - dx, cy - dy), (cx + dx, cy + dy)], colour, 10 * s)
    c.ellipse(cx, cy, 12 * s, fill=colour)


def sym_train(c, cx, cy, size, colour, ground):
    """The underground: a train's front in a tunnel's arch over the rails, read without a letter in
    every language. `ground` is the colour behind it (its windows and lamps)."""
    s = size / 100.0
    c.arc(cx, cy - 2 * s, 46 * s, 180, 360, colour, 6 * s)
    for side in (-1, 1):
        c.line([(cx + side * 43 * s, cy - 2 * s), (cx + side * 43 * s, cy + 38 * s)], colour, 6 * s,
               round_caps=False)
    c.rrect(cx - 27 * s, cy - 30 * s, cx + 27 * s, cy + 30 * s, 12 * s, fill=colour)
    c.rrect(cx - 19 * s, cy - 22 * s, cx + 19 * s, cy + 2 * s, 5 * s, fill=ground)
    for side in (-1, 1):
        c.ellipse(cx + side * 14 * s, cy + 17 * s, 5 * s, fill=ground)
    c.line([(cx - 40 * s, cy + 40 * s), (cx + 40 * s, cy + 40 * s)], colour, 5 * s, round_caps=False)


def sym_double(c, cx, cy, size, colour):
    c.text(cx, cy + size * 0.02, "2x", size * 0.62, colour)


def sym_checkers(c, x0, y0, x1, y1, colour, cells=8):
    w = (x1 - x0) / cells
    h = (y1 - y0) / 2.0
    for i in range(cells):
        for j in range(2):
            if (i + j) % 2 == 0:
                c.rrect(x0 + i * w, y0 + j * h, x0 + (i + 1) * w, y0 + (j + 1) * h, 0, fill=colour)


def sym_target(c, cx, cy, size, colour):
    s = size / 100.0
    c.ellipse(cx, cy, 38 * s, outline=colour, width=7 * s)
    c.ellipse(cx, cy, 18 * s, outline=colour, width=6 * s)
    c.ellipse(cx, cy, 6 * s, fill=colour)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        c.line([(cx + dx * 30 * s, cy + dy * 30 * s), (cx + dx * 48 * s, cy + dy * 48 * s)], colour, 7 * s)


def sym_flag(c, cx, cy, size, colour, pole=None):
    s = size / 100.0
    c.line([(cx - 24 * s, cy + 44 * s), (cx - 24 * s, cy - 42 * s)], pole or colour, 7 * s)
    c.polygon([(cx - 21 * s, cy - 42 * s), (cx + 34 * s, cy - 28 * s), (cx - 21 * s, cy - 10 * s)], colour)


def sym_distance(c, cx, cy, size, colour):
    s = size / 100.0
    sym_flag(c, cx + 8 * s, cy - 12 * s, size * 0.72, colour)
    y = cy + 36 * s
    c.line([(cx - 36 * s, y), (cx + 36 * s, y)], colour, 6 * s)
    for sign in (-1, 1):
        x = cx + sign * 40 * s
        c.polygon([(x, y), (x - sign * 14 * s, y - 10 * s), (x - sign * 14 * s, y + 10 * s)], colour)


def sym_footprint(c, cx, cy, s, colour, angle=0.0):
    a = math.radians(angle)

    def rot(x, y):
        return cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)

    px, py = rot(0, 0)
    c.ellipse(px, py, 6 * s, 9 * s, fill=colour)
    hx, hy = rot(0, 13 * s)
    c.ellipse(hx, hy, 4.5 * s, 5 * s, fill=colour)


def sym_magnifier(c, cx, cy, size, colour):
    s = size / 100.0
    lx, ly = cx - 8 * s, cy - 8 * s
    c.ellipse(lx, ly, 30 * s, outline=colour, width=8 * s)
    c.line([(lx + 22 * s, ly + 22 * s), (cx + 42 * s, cy + 42 * s)], colour, 13 * s)
    sym_footprint(c, lx - 8 * s, ly + 2 * s, s * 0.9, colour, -15)
    sym_footprint(c, lx + 8 * s, ly - 8 * s, s * 0.9, colour, -15)


def sym_monument(c, cx, cy, size, colour):
    s = size / 100.0
    c.polygon([(cx - 44 * s, cy - 18 * s), (cx, cy - 44 * s), (cx + 44 * s, cy - 18 * s)], colour)
    c.rrect(cx - 42 * s, cy - 16 * s, cx + 42 * s, cy - 8 * s, 1 * s, fill=colour)
    for i in range(4):
        x = cx - 30 * s + i * 20 * s
        c.rrect(x - 5 * s, cy - 6 * s, x + 5 * s, cy + 26 * s, 1 * s, fill=colour)
    c.rrect(cx - 44 * s, cy + 28 * s, cx + 44 * s, cy + 35 * s, 1 * s, fill=colour)
    c.rrect(cx - 50 * s, cy + 37 * s, cx + 50 * s, cy + 44 * s, 1 * s, fill=colour)


def sym_handcuffs(c, cx, cy, size, colour):
    s = size / 100.0
    for side in (-1, 1):
        rx = cx + side * 26 * s
        c.ellipse(rx, cy + 14 * s, 21 * s, outline=colour, width=8 * s)
        # the lock block sits on the outer shoulder of each cuff
        c.rrect(rx + side * 8 * s - 8 * s, cy - 14 * s, rx + side * 8 * s + 8 * s, cy + 2 * s, 3 * s, fill=colour)
    # a short sagging chain of three links between the cuffs
    c.ellipse(cx - 13 * s, cy - 22 * s, 8 * s, 5 * s, outline=colour, width=4 * s)
    c.ellipse(cx, cy - 18 * s, 4 * s, 7 * s, outline=colour, width=4 * s)
    c.ellipse(cx + 13 * s, cy - 22 * s, 8 * s, 5 * s, outline=colour, width=4 * s)
    c.line([(cx - 26 * s, cy - 10 * s), (cx - 20 * s, cy - 20 * s)], colour, 4 * s)
    c.line([(cx + 26 * s, cy - 10 * s), (cx + 20 * s, cy - 20 * s)], colour, 4 * s)


def sym_handover(c, cx, cy, size, colour):
    s = size / 100.0
    c.arc(cx, cy, 30 * s, 200, 340, colour, 9 * s)
    c.polygon([(cx + 34 * s, cy - 2 * s), (cx + 18 * s, cy - 18 * s), (cx + 40 * s, cy - 26 * s)], colour)
    c.arc(cx, cy, 30 * s, 20, 160, colour, 9 * s)
    c.polygon([(cx - 34 * s, cy + 2 * s), (cx - 18 * s, cy + 18 * s), (cx - 40 * s, cy + 26 * s)], colour)


def sym_white_flag(c, cx, cy, size, colour):
    s = size / 100.0
    c.line([(cx - 26 * s, cy + 44 * s), (cx - 26 * s, cy - 42 * s)], colour, 7 * s)
    c.polygon([(cx - 23 * s, cy - 40 * s), (cx + 6 * s, cy - 34 * s), (cx + 36 * s, cy - 40 * s),
               (cx + 36 * s, cy - 4 * s), (cx + 6 * s, cy + 2 * s), (cx - 23 * s, cy - 4 * s)], colour)


def sym_chevron(c, cx, cy, size, colour, direction):
    s = size / 100.0
    d = {"left": (-1, 0), "right": (1, 0), "up": (0, -1), "down": (0, 1)}[direction]
    if d[1] == 0:
        pts = [(cx - d[0] * 12 * s, cy - 26 * s), (cx + d[0] * 14 * s, cy), (cx - d[0] * 12 * s, cy + 26 * s)]
    else:
        pts = [(cx - 26 * s, cy - d[1] * 12 * s), (cx, cy + d[1] * 14 * s), (cx + 26 * s, cy - d[1] * 12 * s)]
    c.line(pts, colour, 10 * s)


def sym_tick(c, cx, cy, size, colour, width=None):
    s = size / 100.0
    c.line([(cx - 28 * s, cy + 2 * s), (cx - 8 * s, cy + 22 * s), (cx + 30 * s, cy - 20 * s)], colour,
           width if width else 12 * s)


def sym_hamburger(c, cx, cy, size, colour):
    s = size / 100.0
    for dy in (-22, 0, 22):
        c.line([(cx - 30 * s, cy + dy * s), (cx + 30 * s, cy + dy * s)], colour, 9 * s)


def sym_eye(c, cx, cy, size, colour, pupil):
    s = size / 100.0
    pts_top = [(cx - 40 * s + i * 8 * s, cy - math.sin(math.pi * i / 10) * 24 * s) for i in range(11)]
    pts_bot = [(cx + 40 * s - i * 8 * s, cy + math.sin(math.pi * i / 10) * 24 * s) for i in range(11)]
    c.polygon(pts_top + pts_bot, colour)
    c.ellipse(cx, cy, 13 * s, fill=pupil)
    c.ellipse(cx, cy, 5 * s, fill=colour)


# ---------------------------------------------------------------------------
# 3. Sprites
# ---------------------------------------------------------------------------

def frame(w, h, r, fill, outline=None, width=0, shade=True):
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, r, fill=fill)
    if shade:
        # a hair of light round the edge lifts the frame off the same-coloured background
        c.rrect(0, 0, w, h, r, outline=lighten(fill, 0.08), width=2)
    if outline:
        c.rrect(0, 0, w, h, r, outline=outline, width=width)
    return c.finish()


def draw_frames():
    r = 12 * SCALE
    b = r + 4
    add("panel", frame(96, 96, r, NIGHT), "side panels, menus and top bars (sliced); drawn at 85% alpha over the board",
        "frames", (b, b, b, b))
    add("card", frame(96, 96, r, RAISED), "raised cards inside panels: info boxes, option rows (sliced)", "frames",
        (b, b, b, b))
    add("card_deep", frame(96, 96, r, DEEP), "the deepest background: behind the code pad, full-screen screens (sliced)",
        "frames", (b, b, b, b))
    c = Canvas(96, 96)
    c.rrect(0, 0, 96, 96, r, fill=PAPER)
    c.rrect(3, 3, 93, 93, r - 3, outline=mix(PAPER, INK, 0.18), width=2)
    add("paper", c.finish(), "the newspaper page and the rules slides: paper #F3EBD8 with a faint printed edge (sliced)",
        "frames", (b, b, b, b))
    c = Canvas(128, 128)
    c.rrect(0, 0, 128, 128, r * 2, fill=RAISED)
    c.rrect(0, 0, 128, 128, r * 2, outline=LAMP, width=4)
    add("dialog_bubble", c.finish(), "the tutorial guide's dialog box: raised card with a lamp outline (sliced)",
        "frames", (36, 36, 36, 36))
    c = Canvas(48, 40)
    c.polygon([(0, 0), (48, 0), (10, 40)], RAISED)
    c.line([(0, 1), (10, 38), (46, 1)], LAMP, 4)
    add("dialog_tail", c.finish(), "the tail under the dialog box, pointing down-left to the guide", "frames")
    c = Canvas(64, 64)
    c.rrect(0, 0, 64, 64, 12, fill=DEEP)
    c.rrect(0, 0, 64, 64, 12, outline=TEXT2, width=2)
    add("tooltip", c.finish(), "tooltips and small notices (sliced)", "frames", (16, 16, 16, 16))

    def glow_frame(layer):
        layer.rrect(14, 14, 114, 114, 28, outline=LAMP, width=10)
    c = Canvas(128, 128)
    c.blurred(glow_frame, 6)
    c.rrect(16, 16, 112, 112, 26, outline=LAMP, width=6)
    add("highlight_frame", c.finish(), "tutorial highlight drawn around the control to press: glowing lamp outline (sliced)",
        "frames", (44, 44, 44, 44))
    c = Canvas(96, 112)
    c.blurred(lambda l: l.polygon([(48, 100), (14, 56), (34, 56), (34, 12), (62, 12), (62, 56), (82, 56)], LAMP), 4)
    c.polygon([(48, 100), (16, 58), (36, 58), (36, 14), (60, 14), (60, 58), (80, 58)], LAMP)
    add("highlight_arrow", c.finish(), "tutorial arrow pointing down at the control to press (rotate for other sides)",
        "frames")


def luminance(c):
    r, g, b, _ = rgba(c)
    return (0.3 * r + 0.59 * g + 0.11 * b) / 255.0


def pressed_fill(c):
    # light colours press darker; dark cards would vanish that way, so they take on some lamp light
    return darken(c, 0.18) if luminance(c) > 0.3 else mix(c, LAMP, 0.2)


def button_face(w, h, fill, state, outline=None, outline_w=0, radius=12 * SCALE):
    """A plain button in one of the five states; used for the sliced generic buttons."""
    c = Canvas(w, h)
    if state == "hover":
        fill = lighten(fill, 0.15) if fill else None
    elif state == "pressed":
        fill = pressed_fill(fill) if fill else None
    elif state == "disabled":
        fill = mix(grey_of(fill), NIGHT, 0.45) if fill else None
        outline = mix(TEXT2, NIGHT, 0.5) if outline else None
    c.rrect(0, 0, w, h, radius, fill=fill)
    if outline:
        o = outline
        if state == "hover":
            c.rrect(0, 0, w, h, radius, fill=rgba(outline, 40))
        elif state == "pressed":
            c.rrect(0, 0, w, h, radius, fill=rgba(outline, 80))
        elif state == "active":
            c.rrect(0, 0, w, h, radius, fill=RAISED)
        c.rrect(0, 0, w, h, radius, outline=o, width=outline_w)
    if state == "active":
        c.rrect(5, 5, w - 5, h - 5, radius - 5, outline=TEXT, width=4)
    return c.finish()


STATES = ["", "_hover", "_pressed", "_disabled", "_active"]


def state_of(suffix):
    return suffix[1:] if suffix else "normal"


def draw_controls():
    r = 12 * SCALE
    b = r + 4
    for suffix in STATES:
        st = state_of(suffix)
        add("button_primary" + suffix, button_face(96, 96, LAMP, st),
            "primary action button, lamp yellow, %s state (sliced); dark text #14213D" % st, "buttons", (b, b, b, b))
    for suffix in STATES:
        st = state_of(suffix)
        add("button_secondary" + suffix, button_face(96, 96, None, st, outline=LAMP, outline_w=4),
            "secondary button: lamp outline, transparent inside, %s state (sliced)" % st, "buttons", (b, b, b, b))
    for suffix in STATES:
        st = state_of(suffix)
        add("button_round" + suffix, button_face(128, 128, RAISED, st, outline=TEXT2, outline_w=3, radius=64),
            "round icon button (put an icon_* sprite on it), %s state; 64 x 64 on the layout" % st, "buttons")
    for suffix in STATES:
        st = state_of(suffix)
        add("keypad_key" + suffix, button_face(96, 96, RAISED, st, radius=16),
            "a key of the 3 x 4 code pad and the capture keypad, %s state (sliced); large digits on it" % st,
            "buttons", (24, 24, 24, 24))

    c = Canvas(64, 160)
    c.rrect(0, 0, 88, 160, 24, fill=NIGHT)
    c.rrect(0, 0, 88, 160, 24, outline=lighten(NIGHT, 0.1), width=2)
    for y in (64, 80, 96):
        c.line([(22, y), (42, y)], TEXT2, 5)
    add("drawer_handle", c.finish(), "the handle of a side drawer, sticking out to the left of a right-hand panel; "
        "mirror it for a left drawer, rotate it for the top bar", "controls")

    c = Canvas(64, 24)
    c.rrect(0, 0, 64, 24, 12, fill=DEEP)
    c.rrect(0, 0, 64, 24, 12, outline=RAISED, width=3)
    add("slider_bar", c.finish(), "the track of a volume slider (sliced)", "controls", (12, 12, 12, 12))
    c = Canvas(64, 24)
    c.rrect(0, 0, 64, 24, 12, fill=LAMP)
    add("slider_fill", c.finish(), "the filled part of a slider's track, left of the thumb (sliced)", "controls",
        (12, 12, 12, 12))
    c = Canvas(64, 64)
    c.blurred(lambda l: l.ellipse(32, 34, 24, fill=(0, 0, 0, 140)), 3)
    c.ellipse(32, 32, 24, fill=LAMP)
    c.ellipse(32, 32, 24, outline=TEXT, width=4)
    add("slider_thumb", c.finish(), "the thumb of a slider", "controls")

    for on in (False, True):
        c = Canvas(64, 64)
        if on:
            c.rrect(4, 4, 60, 60, 12, fill=LAMP)
            sym_tick(c, 32, 32, 60, NIGHT, 8)
        else:
            c.rrect(4, 4, 60, 60, 12, fill=DEEP)
            c.rrect(4, 4, 60, 60, 12, outline=TEXT2, width=4)
        add("checkbox_" + ("on" if on else "off"), c.finish(),
            "checkbox %s (the AR-move option, the option grids' ticks)" % ("ticked" if on else "empty"), "controls")
    for on in (False, True):
        c = Canvas(64, 64)
        c.ellipse(32, 32, 27, fill=DEEP)
        c.ellipse(32, 32, 27, outline=LAMP if on else TEXT2, width=4)
        if on:
            c.ellipse(32, 32, 14, fill=LAMP)
        add("radio_" + ("on" if on else "off"), c.finish(),
            "radio button %s (one-of choices: difficulty, candidates)" % ("chosen" if on else "not chosen"), "controls")
    c = Canvas(40, 40)
    c.ellipse(20, 20, 14, fill=LAMP)
    add("dot_filled", c.finish(), "an entered digit of the code pad, shown as a dot", "controls")
    c = Canvas(40, 40)
    c.ellipse(20, 20, 13, outline=TEXT2, width=4)
    add("dot_empty", c.finish(), "a digit of the code pad not yet entered", "controls")


ICON = 96


def icon(name, fn, use):
    c = Canvas(ICON, ICON)
    fn(c, ICON / 2.0, ICON / 2.0, ICON * 0.8)
    add(name, c.finish(), use + " (white: tint it; 48 x 48 on the layout)", "icons")


def draw_icons():
    def back(c, x, y, s):
        k = s / 100.0
        c.line([(x + 32 * k, y), (x - 30 * k, y)], WHITE, 10 * k)
        c.line([(x - 6 * k, y - 26 * k), (x - 32 * k, y), (x - 6 * k, y + 26 * k)], WHITE, 10 * k)
    icon("icon_back", back, "back: top left of every screen")
    icon("icon_menu", lambda c, x, y, s: sym_hamburger(c, x, y, s, WHITE), "menu: opens the menu drawer")

    def info(c, x, y, s):
        k = s / 100.0
        c.ellipse(x, y, 44 * k, outline=WHITE, width=8 * k)
        c.ellipse(x, y - 22 * k, 6 * k, fill=WHITE)
        c.line([(x, y - 4 * k), (x, y + 24 * k)], WHITE, 11 * k)
    icon("icon_info", info, "information: opens the side panel's info text")

    def close(c, x, y, s):
        k = s / 100.0
        c.line([(x - 28 * k, y - 28 * k), (x + 28 * k, y + 28 * k)], WHITE, 11 * k)
        c.line([(x + 28 * k, y - 28 * k), (x - 28 * k, y + 28 * k)], WHITE, 11 * k)
    icon("icon_close", close, "close a panel or overlay")

    def sound(c, x, y, s):
        k = s / 100.0
        c.polygon([(x - 42 * k, y - 14 * k), (x - 24 * k, y - 14 * k), (x - 2 * k, y - 36 * k),
                   (x - 2 * k, y + 36 * k), (x - 24 * k, y + 14 * k), (x - 42 * k, y + 14 * k)], WHITE)
        c.arc(x - 2 * k, y, 22 * k, -50, 50, WHITE, 7 * k)
        c.arc(x - 2 * k, y, 40 * k, -50, 50, WHITE, 7 * k)
    icon("icon_sound", sound, "effect volume, next to its slider")

    def music(c, x, y, s):
        k = s / 100.0
        c.ellipse(x - 22 * k, y + 30 * k, 14 * k, 11 * k, fill=WHITE)
        c.ellipse(x + 26 * k, y + 22 * k, 14 * k, 11 * k, fill=WHITE)
        c.line([(x - 9 * k, y + 28 * k), (x - 9 * k, y - 30 * k)], WHITE, 7 * k, round_caps=False)
        c.line([(x + 39 * k, y + 20 * k), (x + 39 * k, y - 40 * k)], WHITE, 7 * k, round_caps=False)
        c.polygon([(x - 12 * k, y - 32 * k), (x + 42 * k, y - 44 * k), (x + 42 * k, y - 28 * k),
                   (x - 12 * k, y - 16 * k)], WHITE)
    icon("icon_music", music, "music volume, next to its slider")

    def ar(c, x, y, s):
        k = s / 100.0
        top = [(x, y - 42 * k), (x + 38 * k, y - 22 * k), (x, y - 2 * k), (x - 38 * k, y - 22 * k)]
        c.line(top + [top[0]], WHITE, 7 * k)
        c.line([(x - 38 * k, y - 22 * k), (x - 38 * k, y + 22 * k), (x, y + 44 * k), (x + 38 * k, y + 22 * k),
                (x + 38 * k, y - 22 * k)], WHITE, 7 * k)
        c.line([(x, y - 2 * k), (x, y + 44 * k)], WHITE, 7 * k)
    icon("icon_ar", ar, "switch the AR board view on and off")

    def history(c, x, y, s):
        k = s / 100.0
        c.ellipse(x, y - 12 * k, 30 * k, fill=WHITE)
        c.polygon([(x - 26 * k, y + 2 * k), (x + 26 * k, y + 2 * k), (x, y + 46 * k)], WHITE)
        c.ellipse(x, y - 12 * k, 17 * k, fill=(0, 0, 0, 0))
        c.text(x, y - 12 * k, "i", 28 * k, WHITE)
    icon("icon_history", history, "history mode: the pin put on each landmark of the AR board; its button")

    def tracking(c, x, y, s):
        k = s / 100.0
        for sx in (-1, 1):
            for sy in (-1, 1):
                c.line([(x + sx * 42 * k, y + sy * 18 * k), (x + sx * 42 * k, y + sy * 42 * k),
                        (x + sx * 18 * k, y + sy * 42 * k)], WHITE, 8 * k)
        c.ellipse(x, y, 12 * k, fill=WHITE)
    icon("icon_tracking", tracking, "tracking indicator (m_UISprite_FoundMarker): tinted green #2ECC71 when the board "
         "is seen, red #E74C3C when lost")
    icon("icon_next", lambda c, x, y, s: sym_chevron(c, x, y, s, WHITE, "right"), "forward: next slide, next step")
    icon("icon_prev", lambda c, x, y, s: sym_chevron(c, x, y, s, WHITE, "left"), "backward: previous slide")
    icon("icon_up", lambda c, x, y, s: sym_chevron(c, x, y, s, WHITE, "up"), "open upwards, scroll up")
    icon("icon_down", lambda c, x, y, s: sym_chevron(c, x, y, s, WHITE, "down"), "open downwards, scroll down")
    icon("icon_tick", lambda c, x, y, s: sym_tick(c, x, y, s, WHITE), "yes, confirm, okay")

    def clock(c, x, y, s):
        k = s / 100.0
        c.ellipse(x, y, 42 * k, outline=WHITE, width=8 * k)
        c.line([(x, y), (x, y - 26 * k)], WHITE, 8 * k)
        c.line([(x, y), (x + 20 * k, y + 8 * k)], WHITE, 8 * k)
    icon("icon_clock", clock, "the game clock and the next reveal hour")

    def lock(c, x, y, s):
        k = s / 100.0
        c.arc(x, y - 14 * k, 22 * k, 180, 360, WHITE, 9 * k)
        c.line([(x - 22 * k, y - 14 * k), (x - 22 * k, y)], WHITE, 9 * k, round_caps=False)
        c.line([(x + 22 * k, y - 14 * k), (x + 22 * k, y)], WHITE, 9 * k, round_caps=False)
        c.rrect(x - 36 * k, y - 4 * k, x + 36 * k, y + 44 * k, 8 * k, fill=WHITE)
        c.ellipse(x, y + 16 * k, 7 * k, fill=(0, 0, 0, 0))
    icon("icon_lock", lock, "the fugitive's secret code (code pad headline, forgot-code button)")
    icon("icon_flag", lambda c, x, y, s: sym_white_flag(c, x, y, s, WHITE), "surrender")
    icon("icon_handover", lambda c, x, y, s: sym_handover(c, x, y, s, WHITE), "hand the phone to the other side")

    def stats(c, x, y, s):
        k = s / 100.0
        for i, hgt in enumerate((30, 56, 42, 76)):
            x0 = x - 40 * k + i * 21 * k
            c.rrect(x0, y + 40 * k - hgt * k, x0 + 15 * k, y + 40 * k, 3 * k, fill=WHITE)
    icon("icon_stats", stats, "the statistics screen")

    def rules(c, x, y, s):
        k = s / 100.0
        c.polygon([(x - 44 * k, y - 30 * k), (x - 4 * k, y - 22 * k), (x - 4 * k, y + 38 * k),
                   (x - 44 * k, y + 30 * k)], WHITE)
        c.polygon([(x + 44 * k, y - 30 * k), (x + 4 * k, y - 22 * k), (x + 4 * k, y + 38 * k),
                   (x + 44 * k, y + 30 * k)], WHITE)
    icon("icon_rules", rules, "the rules tutorial and the printed rules")

    def question(c, x, y, s):
        k = s / 100.0
        c.ellipse(x, y, 44 * k, outline=WHITE, width=8 * k)
        c.text(x, y + 2 * k, "?", 58 * k, WHITE)
    icon("icon_question", question, "help: the app tutorial")


def flag_canvas(stripes, vertical):
    w, h = 96, 64
    c = Canvas(w, h)
    mask = Image.new("L", (w * SS, h * SS), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, w * SS - 1, h * SS - 1], radius=8 * SS, fill=255)
    n = len(stripes)
    for i, col in enumerate(stripes):
        if vertical:
            c.rrect(w * i / n, 0, w * (i + 1) / n + 0.5, h, 0, fill=col)
        else:
            c.rrect(0, h * i / n, w, h * (i + 1) / n + 0.5, 0, fill=col)
    return c, mask


def finish_flag(c, mask):
    out = Image.new("RGBA", c.img.size, (0, 0, 0, 0))
    out.paste(c.img, (0, 0), mask)
    c.img = out
    c.d = ImageDraw.Draw(c.img)
    c.rrect(0, 0, 96, 64, 8, outline=(255, 255, 255, 90), width=2)
    return c.finish()


def draw_flags():
    flags = {
        "German": (["#000000", "#DD0000", "#FFCE00"], False),
        "French": (["#0055A4", "#FFFFFF", "#EF4135"], True),
        "Dutch": (["#AE1C28", "#FFFFFF", "#21468B"], False),
        "Italian": (["#009246", "#FFFFFF", "#CE2B37"], True),
    }
    for lang, (stripes, vertical) in flags.items():
        c, mask = flag_canvas(stripes, vertical)
        add("icon_flag_" + lang, finish_flag(c, mask), "language button for %s (simple stylised flag, 48 x 32 on the "
            "layout); the active language is drawn opaque, the others at half alpha" % lang, "flags")
    # English: a simplified blue field with white and red diagonals and a cross
    c, mask = flag_canvas(["#012169"], False)
    c.line([(0, 0), (96, 64)], WHITE, 13, round_caps=False)
    c.line([(96, 0), (0, 64)], WHITE, 13, round_caps=False)
    c.line([(0, 0), (96, 64)], "#C8102E", 4, round_caps=False)
    c.line([(96, 0), (0, 64)], "#C8102E", 4, round_caps=False)
    c.rrect(38, 0, 58, 64, 0, fill=WHITE)
    c.rrect(0, 22, 96, 42, 0, fill=WHITE)
    c.rrect(42, 0, 54, 64, 0, fill="#C8102E")
    c.rrect(0, 26, 96, 38, 0, fill="#C8102E")
    add("icon_flag_English", finish_flag(c, mask), "language button for English (simple stylised flag, 48 x 32 on "
        "the layout)", "flags")


# Tickets: colour, the symbol drawn on it, the symbol's colour. Every colour also has a shape or letter.
TICKETS = {
    "taxi": (TAXI, "T", BLACK),
    "bus": (BUS, "B", WHITE),
    "subway": (SUBWAY, "train", WHITE),
    "black": (BLACK, "boat", WHITE),
    "heli": (HELI, "rotor", WHITE),
    "double": (DOUBLE, "2x", WHITE),
}


def draw_symbol(c, cx, cy, size, symbol, colour, ground=(0, 0, 0, 0)):
    if symbol == "train":
        sym_train(c, cx, cy, size, colour, ground)
    elif symbol == "boat":
        sym_boat(c, cx, cy, size * 1.1, colour)
    elif symbol == "rotor":
        sym_rotor(c, cx, cy, size * 0.95, colour)
    elif symbol == "2x":
        sym_double(c, cx, cy, size, colour)
    else:
        sym_letter(c, cx, cy, size, symbol, colour)


def ticket_card(c, x0, y0, x1, y1, r, kind, fill=None, sym_colour=None):
    colour, symbol, ink = TICKETS[kind]
    fill = fill or colour
    c.rrect(x0, y0, x1, y1, r, fill=fill)
    if kind == "black":
        c.rrect(x0, y0, x1, y1, r, outline=WHITE, width=4)
    if kind == "taxi":
        sym_checkers(c, x0 + r * 0.6, y1 - (y1 - y0) * 0.16, x1 - r * 0.6, y1 - (y1 - y0) * 0.06, BLACK)
    h = y1 - y0
    draw_symbol(c, (x0 + x1) / 2.0, y0 + h * (0.45 if kind == "taxi" else 0.5), h * 0.62, symbol,
                sym_colour or ink, fill)


def draw_tickets():
    uses = {
        "taxi": "taxi ticket (yellow, T, a chequered band)",
        "bus": "bus ticket (blue, B)",
        "subway": "underground ticket (red, a train in a tunnel)",
        "black": "black ticket, also for boat trips (black with a white outline and a boat)",
        "heli": "helicopter ticket (violet, a rotor)",
        "double": "double move (teal, 2x)",
    }
    for kind in TICKETS:
        c = Canvas(128, 96)
        ticket_card(c, 0, 0, 128, 96, 16, kind)
        add("ticket_" + kind, c.finish(), uses[kind] + "; counts, bonus icons of the checkpoint screen, rules "
            "slides; 64 x 48 on the layout", "tickets")


SPECIALS = {
    "ortung": (sym_target, "location fix special: a target"),
    "oldwendle": (sym_distance, "checkpoint distance special: a checkpoint flag over a distance arrow"),
    "analyse": (sym_magnifier, "movement analysis special: a magnifier over footprints"),
    "monument": (sym_monument, "landmark inspection special: a columned building"),
}


def draw_specials():
    for name, (fn, use) in SPECIALS.items():
        c = Canvas(128, 128)
        fn(c, 64, 64, 110, WHITE)
        add("special_" + name, c.finish(), use + " (white: tint it; 64 x 64 on the layout)", "specials")
    c = Canvas(96, 96)
    for i in range(16):
        c.arc(48, 48, 38, i * 22.5, i * 22.5 + 12, TEXT2, 5)
    c.ellipse(48, 48, 33, fill=rgba(DEEP, 160))
    add("checkpoint_slot", c.finish(), "an empty checkpoint slot (dashed ring) behind a checkpoint's location button",
        "specials")
    c = Canvas(96, 96)
    c.ellipse(48, 48, 40, fill=LAMP)
    sym_flag(c, 52, 48, 60, NIGHT)
    c.ellipse(72, 72, 18, fill=GREEN)
    c.ellipse(72, 72, 18, outline=NIGHT, width=3)
    sym_tick(c, 72, 72, 26, WHITE, 5)
    add("checkpoint_reached", c.finish(), "a checkpoint the fugitive has reached: lamp disc, flag and a green tick",
        "specials")


def location_icon(kind):
    """The board's location marks: one, two or three rings tell taxi, +bus, +underground apart."""
    w, h, r = 144, 96, 32
    c = Canvas(w, h)
    if kind == "blank":
        c.rrect(0, 0, w, h, r, fill=RAISED)
        c.rrect(0, 0, w, h, r, outline=TEXT2, width=4)
        return c.finish()
    c.rrect(0, 0, w, h, r, fill=darken(TAXI, 0.55))
    c.rrect(3, 3, w - 3, h - 3, r - 3, fill=TAXI)
    if kind in ("yb", "ybr"):
        c.rrect(11, 11, w - 11, h - 11, r - 11, fill=BUS)
        if kind == "yb":
            c.rrect(19, 19, w - 19, h - 19, r - 19, fill=TAXI)
        else:
            c.rrect(19, 19, w - 19, h - 19, r - 19, fill=SUBWAY)
    return c.finish()


def draw_location_and_timeline():
    b = (36, 36, 36, 36)
    add("Icon_Location", location_icon("blank"), "location button showing no location (location -1); sliced",
        "locations", b)
    add("Icon_Location_Yellow", location_icon("y"), "location served by taxi only: yellow, one ring; black number; "
        "sliced", "locations", b)
    add("Icon_Location_YellowBlue", location_icon("yb"), "location with a bus stop: yellow outside, a blue ring, "
        "yellow centre (two rings); black number; sliced", "locations", b)
    add("Icon_Location_YellowBlueRed", location_icon("ybr"), "location with bus and underground: yellow, blue ring, "
        "red centre (three rings); white number; sliced", "locations", b)

    def sel(layer):
        layer.rrect(10, 10, 166, 118, 40, outline=LAMP, width=10)
    c = Canvas(176, 128)
    c.blurred(sel, 5)
    c.rrect(12, 12, 164, 116, 38, outline=LAMP, width=5)
    add("location_selection", c.finish(), "the pulsing selection ring around a location button (m_Selection); "
        "sliced, 16 px wider than the icon on each side", "locations", (52, 52, 52, 52))
    c = Canvas(48, 48)
    c.ellipse(24, 24, 21, fill=GREEN)
    c.ellipse(24, 24, 21, outline=NIGHT, width=3)
    sym_tick(c, 24, 25, 30, WHITE, 6)
    add("location_reached", c.finish(), "the \"reached\" tick on a checkpoint's location button (m_CheckBox)",
        "locations")

    tiles = {
        "Icon_Taxi_Timeline": "taxi",
        "Icon_Bus_Timeline": "bus",
        "Icon_Underground_Timeline": "subway",
        "Icon_Heli_Timeline": "heli",
        "Icon_Blackticket_Timeline": "black",
    }
    for name, kind in tiles.items():
        c = Canvas(96, 96)
        ticket_card(c, 4, 4, 92, 92, 16, kind)
        add(name, c.finish(), "timeline: the hour's move used the %s ticket (48 x 48 on the layout)" %
            {"subway": "underground", "black": "black"}.get(kind, kind), "timeline")
    c = Canvas(96, 96)
    c.rrect(4, 4, 92, 92, 16, fill=DEEP)
    c.rrect(4, 4, 92, 92, 16, outline=LAMP, width=5)
    sym_eye(c, 48, 48, 70, LAMP, DEEP)
    add("Icon_Show_Timeline", c.finish(), "timeline: a future hour that is a reveal hour (lamp outline and an eye)",
        "timeline")
    c = Canvas(96, 96)
    c.rrect(4, 4, 92, 92, 16, fill=rgba(RAISED, 200))
    c.line([(34, 48), (62, 48)], TEXT2, 6)
    add("Icon_NotNow_Timeline", c.finish(), "timeline: a future hour without a reveal (dim tile with a dash)",
        "timeline")
    c = Canvas(208, 56)
    c.rrect(0, 8, 208, 48, 20, fill=DOUBLE)
    c.rrect(0, 8, 208, 48, 20, outline=WHITE, width=3)
    c.rrect(74, 0, 134, 56, 16, fill=DOUBLE)
    c.rrect(74, 0, 134, 56, 16, outline=WHITE, width=3)
    sym_double(c, 104, 28, 46, WHITE)
    add("Icon_Doppelzug_Overlay", c.finish(), "timeline: the double-move mark joining two columns "
        "(the overlay template m_goDoppelzugOverLayPrefab, placed at the midpoint of the two columns)", "timeline")
    c = Canvas(112, 56)
    c.rrect(-40, 8, 112, 48, 20, fill=DOUBLE)
    c.rrect(-40, 8, 112, 48, 20, outline=WHITE, width=3)
    c.rrect(26, 0, 86, 56, 16, fill=DOUBLE)
    c.rrect(26, 0, 86, 56, 16, outline=WHITE, width=3)
    sym_double(c, 56, 28, 46, WHITE)
    add("Icon_Doppelzug_Overlay_One", c.finish(), "timeline: the double-move mark on column 0 only, the second move "
        "of a double move begun before the reveal (m_goDoppelzugOverLayPrefabONE); open to the left", "timeline")
    c = Canvas(96, 96)
    c.rrect(0, 0, 96, 96, 20, outline=LAMP, width=6)
    add("timeline_indicator", c.finish(), "the time indicator: a lamp frame around the current hour's column (sliced)",
        "timeline", (28, 28, 28, 28))
    c = Canvas(48, 48)
    c.polygon([(8, 6), (42, 24), (8, 42)], LAMP)
    add("timeline_arrow", c.finish(), "the two time arrows shown while the movement analysis is on screen "
        "(points right; mirror for the other)", "timeline")


def image_button(w, h, state, draw_face):
    """A card-shaped image button in one state. draw_face(c, x0, y0, x1, y1, state) draws the card."""
    c = Canvas(w, h)
    m = 12
    x0, y0, x1, y1 = m, m, w - m, h - m
    dy = 3 if state == "pressed" else 0
    if state not in ("pressed", "disabled"):
        c.blurred(lambda l: l.rrect(x0 + 2, y0 + 6, x1 - 2, y1 + 6, 24, fill=(0, 0, 0, 150)), 5)
    if state == "active":
        c.rrect(2, 2, w - 2, h - 2, 30, outline=TEXT, width=6)
    draw_face(c, x0, y0 + dy, x1, y1 + dy, state)
    if state == "hover":
        c.rrect(x0, y0, x1, y1, 24, outline=TEXT, width=4)
    return c.finish()


def state_fill(colour, state):
    if state == "hover":
        return lighten(colour, 0.14)
    if state == "pressed":
        return pressed_fill(colour)
    if state == "disabled":
        return mix(grey_of(colour), NIGHT, 0.55)
    return colour


def ticket_face(kind):
    colour, symbol, ink = TICKETS[kind]

    def face(c, x0, y0, x1, y1, state):
        if state == "disabled":
            c.rrect(x0, y0, x1, y1, 24, fill=mix(RAISED, NIGHT, 0.3))
            c.rrect(x0, y0, x1, y1, 24, outline=mix(TEXT2, NIGHT, 0.5), width=3)
            draw_symbol(c, (x0 + x1) / 2.0, (y0 + y1) / 2.0, (y1 - y0) * 0.62, symbol, mix(TEXT2, NIGHT, 0.45),
                        mix(RAISED, NIGHT, 0.3))
            return
        ticket_card(c, x0, y0, x1, y1, 24, kind, fill=state_fill(colour, state))
    return face


def icon_face(fill, symbol_fn, symbol_colour=WHITE, scale=0.72):
    def face(c, x0, y0, x1, y1, state):
        if state == "disabled":
            c.rrect(x0, y0, x1, y1, 24, fill=mix(RAISED, NIGHT, 0.3))
            c.rrect(x0, y0, x1, y1, 24, outline=mix(TEXT2, NIGHT, 0.5), width=3)
            col = mix(TEXT2, NIGHT, 0.45)
        else:
            c.rrect(x0, y0, x1, y1, 24, fill=state_fill(fill, state))
            if fill == RAISED:
                c.rrect(x0, y0, x1, y1, 24, outline=LAMP, width=3)
            col = symbol_colour
        symbol_fn(c, (x0 + x1) / 2.0, (y0 + y1) / 2.0, (y1 - y0) * scale, col)
    return face


def draw_image_buttons():
    w, h = 192, 160
    sets = [
        ("button_taxi", ticket_face("taxi"), "fugitive's taxi ticket button"),
        ("button_bus", ticket_face("bus"), "fugitive's bus ticket button"),
        ("button_subway", ticket_face("subway"), "fugitive's underground ticket button"),
        ("button_blackticket", ticket_face("black"), "fugitive's black ticket button (also boat trips)"),
        ("button_heli", ticket_face("heli"), "fugitive's helicopter button"),
        ("button_double", ticket_face("double"), "fugitive's double-move button"),
        ("button_surrender", icon_face(RAISED, sym_white_flag), "fugitive's surrender button (a white flag)"),
        ("button_handover", icon_face(LAMP, sym_handover, NIGHT), "the hand-over (end of turn) button, the same "
         "place on both sides"),
        ("button_ortung", icon_face(RAISED, sym_target), "detectives' location fix special"),
        ("button_oldwendle", icon_face(RAISED, sym_distance), "detectives' checkpoint distance special"),
        ("button_analyse", icon_face(RAISED, sym_magnifier), "detectives' movement analysis special"),
        ("button_monument", icon_face(RAISED, sym_monument), "detectives' landmark inspection special"),
        ("button_gothim", icon_face(DANGER, sym_handcuffs), "detectives' capture button (handcuffs)"),
    ]
    for base, face, use in sets:
        for suffix in STATES:
            st = state_of(suffix)
            add(base + suffix, image_button(w, h, st, face), "%s, %s state (96 x 80 on the layout)" % (use, st),
                "image buttons")
    for base, direction, use in (("button_prev", "left", "tutorial slides: back"),
                                 ("button_next", "right", "tutorial slides: forward")):
        for suffix in STATES:
            st = state_of(suffix)
            face = icon_face(RAISED, lambda c, x, y, s, col, d=direction: sym_chevron(c, x, y, s, col, d), scale=0.8)
            add(base + suffix, image_button(128, 128, st, face), "%s, %s state (64 x 64 on the layout)" % (use, st),
                "image buttons")


def draw_toggles():
    pairs = {
        "right": ("left", "right", "the right side drawer (info text, options, questions)"),
        "left": ("right", "left", "the left drawer (the detectives' fugitive info)"),
        "top": ("down", "up", "the top bar (the timeline)"),
    }
    for side, (open_dir, close_dir, use) in pairs.items():
        for toggled in (False, True):
            c = Canvas(96, 96)
            c.ellipse(48, 48, 44, fill=NIGHT)
            c.ellipse(48, 48, 44, outline=LAMP if toggled else TEXT2, width=3)
            sym_chevron(c, 48, 48, 60, TEXT, close_dir if toggled else open_dir)
            name = "toggle_" + side + ("_on" if toggled else "")
            add(name, c.finish(), "toggle button of %s: %s" % (
                use, "drawer out, the chevron points the way it closes" if toggled
                else "drawer in, the chevron points the way it opens"), "toggles")
    for toggled in (False, True):
        c = Canvas(96, 96)
        c.ellipse(48, 48, 44, fill=NIGHT)
        c.ellipse(48, 48, 44, outline=LAMP if toggled else TEXT2, width=3)
        if toggled:
            c.line([(30, 30), (66, 66)], TEXT, 8)
            c.line([(66, 30), (30, 66)], TEXT, 8)
        else:
            sym_hamburger(c, 48, 48, 60, TEXT)
        add("toggle_menu" + ("_on" if toggled else ""), c.finish(), "toggle button of the menu drawer: %s" % (
            "menu open (a cross)" if toggled else "menu closed (three bars)"), "toggles")


def draw_effects():
    c = Canvas(8, 8)
    c.rrect(0, 0, 8, 8, 0, fill=WHITE)
    add("white", c.finish(), "solid white for tinted rectangles, lines and fades (sliced: stretch freely)", "effects",
        (2, 2, 2, 2))
    SOLID.add("white")

    def radial(size, colour, inner_alpha, power):
        img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        px = img.load()
        r0 = size / 2.0
        base = rgba(colour)
        for y in range(size):
            for x in range(size):
                d = math.hypot(x + 0.5 - r0, y + 0.5 - r0) / r0
                a = max(0.0, 1.0 - d) ** power
                px[x, y] = (base[0], base[1], base[2], int(round(inner_alpha * a)))
        return img
    add("glow", radial(128, WHITE, 255, 1.8), "soft white radial glow: lit location points (tint lamp), beacons' "
        "light, focus", "effects")
    add("shadow", radial(128, "#000000", 150, 1.4), "soft dark radial shadow under figures, markers and cards",
        "effects")
    c = Canvas(128, 128)
    c.blurred(lambda l: l.ellipse(64, 64, 52, outline=WHITE, width=8), 3)
    c.ellipse(64, 64, 52, outline=WHITE, width=6)
    add("ring", c.finish(), "white ring with a soft halo: the chosen location's marking ring, the fugitive's ring "
        "(tint lamp)", "effects")


# ---------------------------------------------------------------------------
# 4. Packing and writing
# ---------------------------------------------------------------------------

def pack(sizes, width, height):
    """Skyline bottom-left packing. sizes: list of (key, w, h). Returns key -> (x, y) or None."""
    skyline = [(0, 0, width)]     # segments (x, y, w): the lowest free height over [x, x + w)
    placed = {}
    for key, w, h in sizes:
        best = None
        for i in range(len(skyline)):
            x = skyline[i][0]
            if x + w > width:
                break
            y = 0
            span = 0
            j = i
            while span < w:
                y = max(y, skyline[j][1])
                span += skyline[j][2]
                j += 1
            if y + h > height:
                continue
            if best is None or (y, x) < (best[1], best[0]):
                best = (x, y)
        if best is None:
            return None
        x, y = best
        placed[key] = best
        new = []
        for sx, sy, sw in skyline:
            if sx + sw <= x or sx >= x + w:
                new.append((sx, sy, sw))
                continue
            if sx < x:
                new.append((sx, sy, x - sx))
            if sx + sw > x + w:
                new.append((x + w, sy, sx + sw - (x + w)))
        new.append((x, y + h, w))
        new.sort()
        merged = []
        for seg in new:
            if merged and merged[-1][1] == seg[1] and merged[-1][0] + merged[-1][2] == seg[0]:
                merged[-1] = (merged[-1][0], seg[1], merged[-1][2] + seg[2])
            else:
                merged.append(seg)
        skyline = merged
    return placed


def extrude(atlas, img, x, y):
    """Pastes img at (x, y) and copies its edge pixels outwards into the padding ring."""
    w, h = img.size
    atlas.paste(img, (x, y))
    atlas.paste(img.crop((0, 0, w, 1)), (x, y - 1))
    atlas.paste(img.crop((0, h - 1, w, h)), (x, y + h))
    atlas.paste(img.crop((0, 0, 1, h)), (x - 1, y))
    atlas.paste(img.crop((w - 1, 0, w, h)), (x + w, y))
    for cx, cy, dx, dy in ((0, 0, -1, -1), (w - 1, 0, w, -1), (0, h - 1, -1, h), (w - 1, h - 1, w, h)):
        atlas.putpixel((x + dx, y + dy), img.getpixel((cx, cy)))


def write_readme(width, height):
    groups = {}
    for name, (img, border, group, use) in SPRITES.items():
        groups.setdefault(group, []).append((name, img.size, border, use))
    order = ["frames", "buttons", "controls", "icons", "flags", "tickets", "specials", "locations", "timeline",
             "image buttons", "toggles", "effects"]
    lines = [
        "# Sprite atlas",
        "",
        "`atlas.png` (%d x %d) and `atlas.json` are written by `tools/media/gen_atlas.py`; do not edit them by "
        "hand. Run `/usr/bin/python3 tools/media/gen_atlas.py` (Debian package python3-pil) after changing a "
        "sprite." % (width, height),
        "",
        "`atlas.json`: `{\"width\", \"height\", \"scale\", \"sprites\": {NAME: {\"x\", \"y\", \"w\", \"h\", "
        "\"border\"}}}`. x and y give the top-left corner in the image, y counted from the top; `border` is the "
        "nine-slice border in atlas pixels as [left, bottom, right, top], all 0 for plain sprites. `scale` is 2: "
        "every sprite is drawn at twice its size on the 1280 x 720 layout, so a 96 x 80 layout button uses a "
        "192 x 160 sprite, and a sliced sprite's borders shrink by half when drawn at layout size. Each sprite "
        "has 1 px of padding whose pixels repeat its edge, so bilinear filtering does not bleed neighbours in.",
        "",
        "Icons and effects marked white are meant to be tinted by the widget's colour.",
        "",
        "Naming: an image button's five states are `BASE` (normal), `BASE_hover`, `BASE_pressed`, `BASE_disabled` "
        "and `BASE_active`; a toggle button's two are `BASE` (untoggled) and `BASE_on` (toggled). The sprite names "
        "that the app's code itself writes are those of the location icons (`Icon_Location...`) and of the "
        "timeline (`Icon_..._Timeline`); every other name is chosen by the scene.",
        "",
    ]
    for group in order:
        items = groups.get(group, [])
        if not items:
            continue
        lines.append("## " + group[0].upper() + group[1:])
        lines.append("")
        lines.append("| Name | Atlas pixels | Border | Use |")
        lines.append("|---|---|---|---|")
        for name, (w, h), border, use in sorted(items):
            b = "" if not any(border) else "%d, %d, %d, %d" % border
            lines.append("| `%s` | %d x %d | %s | %s |" % (name, w, h, b, use))
        lines.append("")
    with open(os.path.join(OUT_DIR, "README.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def main():
    if not os.path.exists(FONT_BOLD):
        sys.exit("missing %s: run tools/media/copy_fonts.sh first" % FONT_BOLD)
    draw_frames()
    draw_controls()
    draw_icons()
    draw_flags()
    draw_tickets()
    draw_specials()
    draw_location_and_timeline()
    draw_image_buttons()
    draw_toggles()
    draw_effects()

    items = sorted(((name, img.size[0] + 2 * PADDING, img.size[1] + 2 * PADDING)
                    for name, (img, _, _, _) in SPRITES.items()), key=lambda t: (-t[2], -t[1], t[0]))
    layout = None
    for width, height in ((512, 512), (1024, 512), (1024, 1024), (2048, 1024), (2048, 2048)):
        layout = pack(items, width, height)
        if layout is not None:
            break
    if layout is None:
        sys.exit("the sprites do not fit into %d x %d; make some smaller" % (MAX_ATLAS, MAX_ATLAS))

    atlas = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    sprites = {}
    for name, (img, border, _, _) in SPRITES.items():
        x, y = layout[name]
        extrude(atlas, img, x + PADDING, y + PADDING)
        sprites[name] = {"x": x + PADDING, "y": y + PADDING, "w": img.size[0], "h": img.size[1],
                         "border": list(border)}
    os.makedirs(OUT_DIR, exist_ok=True)
    atlas.save(os.path.join(OUT_DIR, "atlas.png"), optimize=True)
    # one sprite per line, names sorted, so that a changed sprite shows as a small diff
    rows = ['  %s: {"x": %d, "y": %d, "w": %d, "h": %d, "border": %s%s}' % (
        json.dumps(name), v["x"], v["y"], v["w"], v["h"], json.dumps(v["border"]),
        ', "solid": true' if name in SOLID else "") for name, v in sorted(sprites.items())]
    with open(os.path.join(OUT_DIR, "atlas.json"), "w", encoding="utf-8") as f:
        f.write('{"width": %d, "height": %d, "scale": %d,\n "sprites": {\n' % (width, height, SCALE))
        f.write(",\n".join(rows))
        f.write("\n }\n}\n")
    write_readme(width, height)
    used = sum(w * h for _, w, h in items)
    print("%d sprites in %d x %d (%.0f%% used)" % (len(SPRITES), width, height, 100.0 * used / (width * height)))


if __name__ == "__main__":
    main()
