#!/usr/bin/python3
"""Takes the screenshots of the board for the notes (docs/shots/) in the real window under Xvfb.

    /usr/bin/python3 tools/slides/make_shots.py [--nyxor build/debug/src/app/nyxor] [--out docs/shots]

- board.png: the whole board at the default view, the fugitive's figure beside his disc;
- landmarks.png: a close view of three landmarks (the library, the fairground and the cathedral),
  zoomed in about the pointer with the mouse wheel, as a player zooms;
- beacons.png: the detectives' screen after the location fix, its light columns on the board, and
  beacons-close.png: zoomed in about three of them (on 105, 121 and 94).

Each is played through the controls by a start of a scenario of tests/scenarios (as
make_pictures.py stages its pictures), written at 1280 x 720, scaled to 960 x 540 and quantised
(pngquant, 128 colours), so that the four keep to a few hundred KB.
"""
import argparse
import math
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_pictures as mp  # noqa: E402
from PIL import Image  # noqa: E402

SIZE = (1280, 720)
SHOWN = (800, 450)

# The main camera's default view (resources/scenes/main_board.json): where it stands, pitched 60
# degrees down looking along -x, a vertical field of 45 degrees; a board unit is 1/40 scene unit.
EYE = (89.5, 82.3, 50.0)
PITCH = math.radians(60)
HALF_FOV = math.radians(22.5)


def on_screen(board_x, board_y):
    """Where the default view shows the board point, in window pixels from the top left."""
    p = (board_y / 40.0, 0.0, board_x / 40.0)
    d = [p[i] - EYE[i] for i in range(3)]
    forward = (-math.cos(PITCH), -math.sin(PITCH), 0.0)
    up = (-math.sin(PITCH), math.cos(PITCH), 0.0)
    right = (0.0, 0.0, 1.0)
    dot = lambda a, b: sum(a[i] * b[i] for i in range(3))
    z, x, y = dot(d, forward), dot(d, right), dot(d, up)
    k = math.tan(HALF_FOV) * z
    return (SIZE[0] / 2 + x / k * SIZE[1] / 2, SIZE[1] / 2 - y / k * SIZE[1] / 2)


def run(nyxor, args, lines, tmp, name, during=None):
    """Runs the window on a display of its own with the script; `during` (a file and a function of
    the environment) acts on the window from outside once the script has written that file."""
    script = os.path.join(tmp, name + ".nyx")
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    display = ":%d" % (90 + os.getpid() % 50)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "%dx%dx24" % SIZE, "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        env = dict(os.environ, DISPLAY=display)
        cmd = [nyxor] + args.split() + ["--lang", "English", "--prefs", os.path.join(tmp, name + ".sqlite"),
                                        "--size", "%dx%d" % SIZE, "--script", script]
        log = open(os.path.join(tmp, name + ".log"), "w+", encoding="utf-8")
        game = subprocess.Popen(cmd, env=env, stdout=log, stderr=subprocess.STDOUT, text=True)
        if during:
            while not os.path.exists(during[0]) and game.poll() is None:
                time.sleep(0.1)
            if game.poll() is None:
                during[1](env)
        game.wait()
        log.seek(0)
        out = log.readlines()
        if game.returncode != 0 or any(l.startswith("fail") for l in out):
            sys.exit("make_shots: the stage %s failed:\n%s" % (name, "".join(out[-20:])))
    finally:
        xvfb.terminate()
        xvfb.wait()


def finish(shot, out):
    """Scales the screenshot to its shown size and quantises it."""
    Image.open(shot).convert("RGB").resize(SHOWN, Image.LANCZOS).save(out)
    subprocess.run(["pngquant", "--speed", "1", "--strip", "--force", "--output", out, "128", "--", out], check=True)
    print("%s: %d bytes" % (out, os.path.getsize(out)))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--nyxor", default=os.path.join(mp.REPO, "build", "debug", "src", "app", "nyxor"))
    ap.add_argument("--out", default=os.path.join(mp.REPO, "docs", "shots"))
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        raw = lambda n: os.path.join(tmp, n + "-raw.png")

        # The whole board with his figure, and then, zoomed in about the three landmarks' middle,
        # the close view.
        landmarks = [(2433, 2005), (2370, 2460), (1650, 2309)]  # library, fairground, cathedral
        middle = (sum(p[0] for p in landmarks) / 3, sum(p[1] for p in landmarks) / 3)
        at = on_screen(*middle)

        def zoom_at(at, clicks):
            def zoom(env):
                subprocess.run(["xdotool", "mousemove", str(int(at[0])), str(int(at[1]))], env=env, check=True)
                subprocess.run(["xdotool", "click", "--repeat", str(clicks), "--delay", "60", "4"], env=env, check=True)
            return zoom

        args, lines = mp.new_game(mp.FUGITIVE + mp.HIDE + ["frames 40", "screenshot %s" % raw("board"),
                                                           "seconds 30", "frames 20", "screenshot %s" % raw("landmarks")])
        run(a.nyxor, args, lines, tmp, "board", (raw("board"), zoom_at(at, 5)))
        finish(raw("board"), os.path.join(a.out, "board.png"))
        finish(raw("landmarks"), os.path.join(a.out, "landmarks.png"))

        # The detectives' screen with the location fix's beacons.
        args, lines = mp.scenario("specials-location-fix", r"^click Special_Ortung",
                                  ["click Special_Ortung", "frames 40", "click Det_Yes", "frames 90", "tracking found",
                                   "frames 60", "screenshot %s" % raw("beacons"), "seconds 30", "frames 20",
                                   "screenshot %s" % raw("beacons-close")], inclusive=False)
        run(a.nyxor, args, lines, tmp, "beacons", (raw("beacons"), zoom_at(on_screen(1150, 1650), 4)))
        finish(raw("beacons"), os.path.join(a.out, "beacons.png"))
        finish(raw("beacons-close"), os.path.join(a.out, "beacons-close.png"))


if __name__ == "__main__":
    main()
