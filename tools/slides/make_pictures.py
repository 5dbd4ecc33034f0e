#!/usr/bin/python3
"""Makes the pictures of the rules and app slides from the real program.

    /usr/bin/python3 tools/slides/make_pictures.py [--nyxor build/debug/src/app/nyxor]
                                                   [--shots DIR] [--only NAME,...] [--compose-only]

Stage: each entry of STAGES is a run of the window under Xvfb (xvfb-run) at 2560 x 1440, driven by
a script of the headless runner: a prefix of a scenario of tests/scenarios (so the staging follows
the game as the scenarios do) and a few lines of our own that take screenshots, some after hiding
every panel so that only the board shows. Compose: each entry of PICTURES crops parts of those
screenshots (rectangles of the 1280 x 720 layout), scales them and lays them out on one picture of
the slide's size, quantises it and writes resources/pictures/slide_*.png.

Only parts without text are cut out (buttons, the code pad's keys, the timeline's hours, the
board), so that one picture serves all five languages.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFilter, ImageStat

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
SCENARIOS = os.path.join(REPO, "tests", "scenarios")
OUT = os.path.join(REPO, "resources", "pictures")

SCALE = 2                    # screenshot pixels per layout pixel
SIZE = (2560, 1440)
PICTURE = (640, 480)         # every slide picture; shown at 480 x 360 layout pixels
MAX_BYTES = 100 * 1024

HIDE = ["call GUI_PanelManager HideAllPanels", "frames 40"]


def shot(name):
    return ["frames 40", "screenshot SHOTS/%s.png" % name]


def prefix(scenario, until, inclusive=True):
    """The scenario's lines up to the first line matching `until` (a regex), and its arguments."""
    path = os.path.join(SCENARIOS, scenario + ".nyx")
    lines = open(path, encoding="utf-8").read().splitlines()
    args = ""
    for line in lines:
        if line.startswith("# args:"):
            args = line[len("# args:"):].strip()
            break
    out = []
    for line in lines:
        if re.search(until, line):
            if inclusive:
                out.append(line)
            return args, out
        out.append(line)
    sys.exit("make_pictures: %s has no line matching %r; update the stage" % (path, until))


CODE = ["click Code_1", "click Code_2", "click Code_3", "click Code_Ok", "frames 10"] * 2

def scenario(name, until, extra, inclusive=True, before=()):
    """A stage that plays a scenario up to a line, then `extra`; `before` pairs a regex with lines
    put before the first line it matches."""
    args, lines = prefix(name, until, inclusive)
    for pattern, added in before:
        at = next((i for i, l in enumerate(lines) if re.search(pattern, l)), None)
        if at is None:
            sys.exit("make_pictures: %s has no line matching %r; update the stage" % (name, pattern))
        lines[at:at] = added
    return args, lines + extra


def new_game(extra):
    """A stage that starts a game for 4-5 players (seed 7: the fugitive starts on 26) and sets the code."""
    return "--scene main --seed 7", ["frames 40", "click Main_Players_4to5", "frames 30"] + extra


FUGITIVE = CODE + ["frames 30", "click NyxorSecret_Continue", "frames 40", "click AskAR_Ok", "frames 40"]

# name: (arguments, script lines); screenshots land in SHOTS/NAME.png
STAGES = {
    # the code pad with two digits typed
    "codepad": new_game(["click Code_4", "click Code_2"] + shot("codepad")),
    # the fugitive's screen at 1:00 and his taxi options; then the board alone
    "fugitive": new_game(FUGITIVE + shot("fugitive") + ["click Ticket_Taxi"] + shot("fugitive-taxi") + HIDE +
                         shot("board-options")),
    # the chosen location and the hand-over
    "chosen": new_game(FUGITIVE + ["click Ticket_Taxi", "frames 40", "tap-waypoint 25"] + shot("fugitive-chosen") +
                       ["click Nyxor_EndTurn"] + shot("handover")),
    # his figure on the board at the default view
    "figure": new_game(FUGITIVE + HIDE + shot("board-figure")),
    # the detectives' screen at 1:00, the capture keypad, the location fix's beacons
    "detective": scenario("specials-location-fix", r"^click Special_Ortung",
                          shot("detective") + ["click Det_GotHim", "frames 40", "click Catch_1", "click Catch_0"] +
                          shot("capture") + ["click Catch_Cancel", "frames 10", "click Special_Ortung", "frames 40",
                                             "click Det_Yes", "frames 90", "tracking found"] + shot("beacons-ui") +
                          HIDE + shot("board-beacons"), inclusive=False),
    # the movement analysis's last step on the board
    # (at 5:00, before the analysis, every special is there and no hint is shown under them)
    "analysis": scenario("specials-analysis", r"^expect-overlay ARDOT",
                         shot("analysis-ui") + HIDE + shot("board-analysis"),
                         before=[(r"^click Special_Analyse", shot("detective-later"))]),
    # the landmark inspection's answer
    "landmark": scenario("specials-landmark", r"^expect-overlay ARDOT",
                         shot("landmark-ui") + HIDE + shot("board-landmark")),
    # the route replayed at the end of a game
    "replay": scenario("replay-route", r"^expect-text Replay_Hour 04:00", shot("replay")),
}


def run_stage(nyxor, name, shots, tmp):
    args, lines = STAGES[name]
    args = re.sub(r"--lang \S+", "", args)
    script = os.path.join(tmp, name + ".nyx")
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(l.replace("SHOTS/", shots + "/") for l in lines) + "\n")
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 %dx%dx24" % SIZE, nyxor] + args.split() + [
        "--lang", "English", "--prefs", os.path.join(tmp, name + ".sqlite"), "--size", "%dx%d" % SIZE,
        "--script", script]
    r = subprocess.run(cmd, capture_output=True, text=True)
    fails = [l for l in r.stdout.splitlines() if l.startswith("fail")]
    if r.returncode != 0 or fails:
        sys.exit("make_pictures: stage %s failed: %s\n%s" % (name, " ".join(fails), r.stderr[-2000:]))
    print("staged", name)


# ------------------------------------------------------------------ compose
NIGHT = (11, 20, 38, 255)       # the deepest night of the palette
PANEL = (20, 33, 61, 235)


class Shots:
    def __init__(self, folder):
        self.folder, self.cache = folder, {}

    def cut(self, name, box):
        """The part of screenshot `name` inside `box` (x0, y0, x1, y1 of the 1280 x 720 layout)."""
        if name not in self.cache:
            path = os.path.join(self.folder, name + ".png")
            if not os.path.exists(path):
                sys.exit("make_pictures: no screenshot %s; run its stage first" % path)
            self.cache[name] = Image.open(path).convert("RGBA")
        part = self.cache[name].crop(tuple(v * SCALE for v in box))
        # a part that shows one flat colour cut nothing: the control moved or the stage went wrong
        if max(ImageStat.Stat(part.convert("RGB")).stddev) < 8:
            sys.exit("make_pictures: %s of %s.png is one flat colour; has the control moved? "
                     "(compare the screenshot with the rectangle)" % (box, name))
        return part


def rounded(img, radius):
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, img.size[0] - 1, img.size[1] - 1), radius, fill=255)
    out = img.copy()
    out.putalpha(Image.composite(img.getchannel("A"), mask, mask) if img.mode == "RGBA" else mask)
    return out


def cover(img, size):
    """Scales `img` to fill `size`, cutting what sticks out evenly."""
    w, h = img.size
    k = max(size[0] / w, size[1] / h)
    img = img.resize((max(1, round(w * k)), max(1, round(h * k))), Image.LANCZOS)
    x, y = (img.size[0] - size[0]) // 2, (img.size[1] - size[1]) // 2
    return img.crop((x, y, x + size[0], y + size[1]))


def width_to(img, w):
    k = w / img.size[0]
    return img.resize((w, max(1, round(img.size[1] * k))), Image.LANCZOS)


def height_to(img, h):
    k = h / img.size[1]
    return img.resize((max(1, round(img.size[0] * k)), h), Image.LANCZOS)


class Canvas:
    """A slide picture: a background (a board view or the night) and parts laid on it."""

    def __init__(self, background=None):
        self.img = Image.new("RGBA", PICTURE, NIGHT)
        if background is not None:
            self.img.alpha_composite(cover(background, PICTURE))

    def put(self, part, x, y, radius=10, anchor="mm"):
        """Lays `part` with rounded corners so that its point named by `anchor` (l/m/r, t/m/b) is at x, y."""
        w, h = part.size
        x -= {"l": 0, "m": w // 2, "r": w}[anchor[0]]
        y -= {"t": 0, "m": h // 2, "b": h}[anchor[1]]
        shade = Image.new("RGBA", (w + 12, h + 12), (0, 0, 0, 0))
        ImageDraw.Draw(shade).rounded_rectangle((6, 8, w + 5, h + 9), radius + 2, fill=(0, 0, 0, 110))
        self.img.alpha_composite(shade.filter(ImageFilter.GaussianBlur(4)), (x - 6, y - 6))
        self.img.alpha_composite(rounded(part, radius), (x, y))
        return self

    def save(self, path):
        img = rounded(self.img, 16)
        for colours in (64, 48, 32):
            img.quantize(colours, method=Image.Quantize.FASTOCTREE).save(path, optimize=True)
            if os.path.getsize(path) <= MAX_BYTES:
                break
        return os.path.getsize(path)


# The layout's rectangles of the parts cut from the screenshots (x0, y0, x1, y1).
TICKETS = (36, 602, 852, 678)          # the fugitive's seven ticket buttons, without their captions
TICKETS_3 = (36, 602, 376, 678)        # taxi, bus, underground
SPECIAL_TICKETS = (396, 602, 736, 678)  # black ticket, helicopter, double move
HAND_OVER = (1146, 602, 1238, 678)
TOP_VALUES = (206, 52, 1078, 108)      # his location, the time, the next appearance, the counts
CLOCKS = (352, 52, 664, 108)           # the time and the next appearance
SLOTS = (44, 258, 486, 334)            # his checkpoint slots
TIMELINE = (254, 20, 1092, 120)        # the detectives' timeline, 1:00 to 7:00
TIMELINE_REVEAL = (250, 20, 740, 120)  # 1:00 to 4:00, the reveal hour
SPECIALS = (40, 602, 484, 692)         # the four specials with their counts (from 3:00 on: no hint under them)
CAPTURE_END = (1032, 602, 1240, 678)   # Capture! and End turn
CAPTURE = (1032, 602, 1128, 678)
LOCATION_FIX = (40, 602, 150, 692)
KEYPAD = (410, 168, 870, 508)          # the code pad's dots and its keys 1 to 9
CATCH_PAD = (836, 186, 1224, 480)      # the capture keypad's number and its keys 1 to 9
HAND_OVER_ICON = (590, 150, 690, 226)  # the hand-over screen's icon
WHOLE_BOARD = (140, 20, 1140, 700)     # the board at the default view


def compose(shots, pictures_dir):
    s = shots
    pics = {}

    def board(name, box):
        return Canvas(s.cut(name, box))

    # ---- the rules
    pics["slide_rules_1"] = board("board-figure", WHOLE_BOARD).put(
        width_to(s.cut("board-options", (770, 215, 960, 405)), 200), 530, 124, 100)
    pics["slide_rules_2"] = board("board-figure", (470, 200, 810, 455))
    pics["slide_rules_3"] = Canvas().put(width_to(s.cut("detective", TIMELINE), 600), 320, 170).put(
        width_to(s.cut("fugitive", CLOCKS), 420), 320, 340)
    pics["slide_rules_4"] = board("board-options", (600, 166, 1120, 556)).put(
        width_to(s.cut("fugitive-taxi", TICKETS_3), 400), 320, 476, anchor="mb")
    pics["slide_rules_5"] = board("board-options", (80, 300, 560, 660)).put(
        width_to(s.cut("fugitive", SPECIAL_TICKETS), 440), 320, 470, anchor="mb")
    pics["slide_rules_6"] = board("board-options", (770, 215, 990, 380)).put(
        width_to(s.cut("detective", TIMELINE_REVEAL), 440), 320, 12, anchor="mt").put(
        width_to(s.cut("fugitive", CLOCKS), 300), 320, 470, anchor="mb")
    pics["slide_rules_7"] = board("board-options", (440, 380, 800, 650)).put(
        width_to(s.cut("fugitive", SLOTS), 440), 320, 470, anchor="mb")
    pics["slide_rules_8"] = board("board-figure", WHOLE_BOARD).put(
        width_to(s.cut("detective", TIMELINE), 600), 320, 10, anchor="mt").put(
        width_to(s.cut("detective-later", SPECIALS), 360), 320, 472, anchor="mb")
    pics["slide_rules_9"] = board("board-beacons", (400, 92, 720, 332)).put(
        height_to(s.cut("detective-later", LOCATION_FIX), 120), 16, 466, anchor="lb")
    pics["slide_rules_10"] = board("board-analysis", (280, 92, 680, 392))
    pics["slide_rules_11"] = Canvas().put(width_to(s.cut("detective", TIMELINE_REVEAL), 520), 320, 150).put(
        width_to(s.cut("detective-later", SPECIALS), 520), 320, 340)
    pics["slide_rules_12"] = Canvas().put(height_to(s.cut("capture", CATCH_PAD), 400), 250, 240).put(
        height_to(s.cut("detective", CAPTURE), 130), 560, 380)
    pics["slide_rules_13"] = board("replay", (300, 100, 700, 400))

    # ---- the app
    pics["slide_app_1"] = Canvas().put(width_to(s.cut("fugitive", TICKETS), 600), 320, 90).put(
        height_to(s.cut("handover", HAND_OVER_ICON), 130), 320, 240).put(
        width_to(s.cut("detective-later", SPECIALS), 420), 320, 400)
    pics["slide_app_2"] = board("board-beacons", WHOLE_BOARD).put(
        height_to(s.cut("beacons-ui", (902, 606, 978, 682)), 96), 620, 466, anchor="rb")
    pics["slide_app_3"] = Canvas().put(height_to(s.cut("codepad", KEYPAD), 440), 320, 240)
    pics["slide_app_4"] = Canvas().put(width_to(s.cut("fugitive", TOP_VALUES), 600), 320, 80).put(
        width_to(s.cut("fugitive", SLOTS), 440), 320, 220).put(
        width_to(s.cut("fugitive", TICKETS), 600), 320, 380)
    pics["slide_app_5"] = board("fugitive-chosen", (600, 166, 1120, 556)).put(
        width_to(s.cut("fugitive-chosen", TICKETS_3), 360), 16, 470, anchor="lb").put(
        height_to(s.cut("fugitive-chosen", HAND_OVER), 84), 624, 470, anchor="rb")
    pics["slide_app_6"] = board("board-figure", WHOLE_BOARD).put(
        width_to(s.cut("detective", TIMELINE), 600), 320, 10, anchor="mt").put(
        width_to(s.cut("detective-later", SPECIALS), 340), 16, 472, anchor="lb").put(
        width_to(s.cut("detective", CAPTURE_END), 190), 624, 472, anchor="rb")
    pics["slide_app_7"] = board("board-options", (260, 336, 680, 651))
    guide = Image.open(os.path.join(REPO, "resources", "pictures", "guide_pointing_SD.png")).convert("RGBA")
    ready = board("board-figure", WHOLE_BOARD)
    ready.img.alpha_composite(height_to(guide, 400), (380, 80))
    pics["slide_app_8"] = ready

    for name, canvas in pics.items():
        size = canvas.save(os.path.join(pictures_dir, name + ".png"))
        print("wrote %s.png (%d KB)" % (name, (size + 1023) // 1024))


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--nyxor", default=os.path.join(REPO, "build", "debug", "src", "app", "nyxor"))
    p.add_argument("--shots", default=os.path.join(REPO, "build", "slide-shots"),
                   help="where the screenshots are kept (default build/slide-shots)")
    p.add_argument("--only", default="", help="stages to run, comma-separated (default all)")
    p.add_argument("--out", default=OUT, help="where the pictures go (default resources/pictures)")
    p.add_argument("--compose-only", action="store_true", help="reuse the screenshots in --shots")
    a = p.parse_args()
    os.makedirs(a.shots, exist_ok=True)
    if not a.compose_only:
        if not os.access(a.nyxor, os.X_OK):
            sys.exit("make_pictures: no program at %s; build first (bash scripts/build.sh debug)" % a.nyxor)
        names = [n for n in a.only.split(",") if n] or list(STAGES)
        with tempfile.TemporaryDirectory() as tmp:
            for n in names:
                if n not in STAGES:
                    sys.exit("make_pictures: no stage %r (stages: %s)" % (n, ", ".join(STAGES)))
                run_stage(a.nyxor, n, a.shots, tmp)
    compose(Shots(a.shots), a.out)


if __name__ == "__main__":
    main()
