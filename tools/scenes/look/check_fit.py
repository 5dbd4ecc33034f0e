#!/usr/bin/python3
"""Measures every text of the main scene's labels in all five languages with the shipped fonts and
lists the ones that do not fit: more lines than the label shows (the rest is cut off), or a line
wider than the room given for an unwrapped label.

Run: /usr/bin/python3 tools/scenes/look/check_fit.py [--all]   (needs python3-pil)

It lays text out as the toolkit does (stb's pixel-height scale, wrapping at blanks to the label's
line width; a word wider than the line is reported, the toolkit breaks it between letters), so its widths are those of the window to a pixel or two. Texts that the screen code
writes at run time are listed in CODE_TEXTS by label name with the keys it may write.
"""
import csv
import json
import os
import re
import sys

from PIL import ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
LANGS = ["German", "English", "French", "Dutch", "Italian"]

# Labels whose text the code writes: label name -> key patterns (regular expressions).
CODE_TEXTS = {
    "Paper_HeadLine": [r"\$_GameOver_NewsPaperName_\d"],
    "Paper_Underline": [r"\$_GameOver_UnderLine_.*"],
    "Head": [r"\$_GameOver_Header(Left|Right)_\d", r"\$_GameOver_Nyxor_.*_PictureLine"],
    "HeadLine": [r"\$_Nyxor_(SetCode|RepeatCode|Login)"],
    "Replay_Pause_Label": [r"\$_Replay_(Pause|Play)"],
}
# Unwrapped labels: the room they have, in layout pixels (label path -> width).
ROOM = {
    "/UI/Nyxor/Screen/Title": 560,
    "/UI/Detective/Screen/Title": 560,
}

# The window's glyph advances differ from PIL's by up to a pixel or two over a word: a text is
# taken to need this much more room than measured here.
SLACK = 3

_fonts = {}


def font(name, size):
    key = (name, size)
    if key not in _fonts:
        f = ImageFont.truetype(os.path.join(ROOT, "resources", "fonts", name + ".ttf"), 200)
        asc, desc = f.getmetrics()
        _fonts[key] = (f, size / (asc + desc))
    return _fonts[key]


def advance(fontname, size, text):
    f, scale = font(fontname, size)
    return f.getlength(text) * scale


def lines_of(fontname, size, text, width):
    """The lines of `text` wrapped at blanks to `width` (0: no wrapping), as TextLayout does."""
    out = []
    for para in text.split("\n"):
        if not width:
            out.append(para)
            continue
        words = para.split(" ")
        line = ""
        for w in words:
            cand = w if not line else line + " " + w
            if advance(fontname, size, cand) <= width or not line:
                line = cand
            else:
                out.append(line)
                line = w
        out.append(line)
    return out


def load_loka():
    table = {}
    with open(os.path.join(ROOT, "resources", "data", "Loka.txt"), encoding="utf-8") as f:
        for row in csv.reader(f, delimiter=";", quotechar='"'):
            if not row or row[0] == "ID":
                continue
            table[row[0]] = dict(zip(LANGS, row[1:]))
    return table


def labels(doc):
    def walk(o, path):
        p = path + "/" + o["name"]
        for c in o.get("components", []):
            if c["type"] in ("AppLabel", "Label"):
                yield p, o["name"], c
        for ch in o.get("children", []):
            yield from walk(ch, p)

    for o in doc["objects"]:
        yield from walk(o, "")
    for name, t in doc["templates"].items():
        yield from walk(t, "<" + name + ">")


def main():
    show_all = "--all" in sys.argv
    doc = json.load(open(os.path.join(ROOT, "resources", "scenes", "main_ui.json"), encoding="utf-8"))
    loka = load_loka()
    problems = 0
    for path, name, c in labels(doc):
        text = c.get("text", "")
        keys = []
        if text.startswith("$_"):
            keys.append(text)
        for pat in CODE_TEXTS.get(name, []):
            keys += [k for k in loka if re.fullmatch(pat, k)]
        if not keys:
            continue
        size, fontname = c.get("fontSize", 24), c.get("font", "DejaVuSans")
        width, max_lines = c.get("lineWidth", 0), c.get("maxLines", 0)
        for key in sorted(set(keys)):
            if key not in loka:
                print("NO KEY  %s %s" % (path, key))
                problems += 1
                continue
            for lang in LANGS:
                t = loka[key][lang].replace("$%0", "00:00")
                ls = lines_of(fontname, size, t, width - SLACK if width else 0)
                widest = max(advance(fontname, size, l) for l in ls)
                bad = ""
                if width and widest > width - SLACK:
                    bad = "BROKEN  a word of %d px > %d" % (widest, width)
                elif max_lines and len(ls) > max_lines:
                    bad = "CUT     %d lines > %d" % (len(ls), max_lines)
                elif not width and path in ROOM and widest > ROOM[path]:
                    bad = "WIDE    %d px > %d" % (widest, ROOM[path])
                if bad or show_all:
                    print("%-28s %s %-8s %-40s %s | %s" % (bad or "ok", path, lang, key,
                                                         "w=%d lines=%d/%s widest=%d" % (width, len(ls), max_lines or "-", widest),
                                                         t[:70]))
                    problems += bool(bad)
    print("%d problems" % problems)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
