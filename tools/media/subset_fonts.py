#!/usr/bin/python3
"""Cuts the shipped fonts down to the characters the app's texts use.

Writes tools/media/font_characters.txt, the characters of every text the app shows
(resources/data/Loka.txt in all five languages, resources/credits.txt, the board
and landmark data, the scene files, the strings in src/) together with printable
ASCII, Latin-1 and the common punctuation, so that texts added later in the same
languages still find their letters. Then writes resources/fonts/NAME.ttf from
Debian's DejaVu fonts (fonts-dejavu-core) with only those characters, without
hinting (the app's rasteriser does not use it), kerning and names kept.

    /usr/bin/python3 tools/media/subset_fonts.py          # list and fonts
    /usr/bin/python3 tools/media/subset_fonts.py --check  # exit 1 when a text uses a
                                                          # character the list lacks

Needs python3-fonttools (Debian's fontTools, for the system interpreter) and
fonts-dejavu-core. Runs the same every time: the list is sorted, the fonts are
made from the same sources.
"""

import argparse
import glob
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "resources")
LIST = os.path.join(HERE, "font_characters.txt")
SOURCE = "/usr/share/fonts/truetype/dejavu"
FONTS = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"]

# Always kept: printable ASCII, Latin-1, the Latin-9 additions, general punctuation and a few signs.
RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x2010, 0x2027), (0x2030, 0x203A)]
EXTRA = "ŒœŠšŽžŸ€™−×÷"


def text_files():
    files = [os.path.join(RES, "data", "Loka.txt"), os.path.join(RES, "credits.txt")]
    files += sorted(glob.glob(os.path.join(RES, "data", "*.txt")))
    files += sorted(glob.glob(os.path.join(RES, "scenes", "*.json")))
    for pattern in ("*.cpp", "*.h"):
        files += sorted(glob.glob(os.path.join(ROOT, "src", "**", pattern), recursive=True))
    return list(dict.fromkeys(files))


ESCAPES = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})|((?:\\x[0-9A-Fa-f]{2})+)")


def escaped_characters(text):
    """The characters that sources and scene files write as escapes: \\u2014, \\U0001F600, and
    UTF-8 bytes as \\xE2\\x97\\x8F (the code pad's hidden digit is one)."""
    chars = set()
    for m in ESCAPES.finditer(text):
        if m.group(3):
            raw = bytes(int(h, 16) for h in m.group(3).split("\\x")[1:])
            chars |= set(raw.decode("utf-8", errors="ignore"))
        else:
            chars.add(chr(int(m.group(1) or m.group(2), 16)))
    return chars


def used_characters():
    chars = set()
    for path in text_files():
        with open(path, encoding="utf-8") as f:
            text = f.read()
        chars |= {c for c in set(text) | escaped_characters(text) if c.isprintable() or c == "\u00a0"}
    return chars


def wanted_characters():
    chars = used_characters()
    for lo, hi in RANGES:
        chars |= {chr(c) for c in range(lo, hi + 1)}
    chars |= set(EXTRA)
    return "".join(sorted(chars))


def add_full_unicode_map(font):
    """Gives the font a format-12 character map (Windows, full Unicode) beside its format-4 one,
    as Debian's fonts have: the subsetter drops it when every character is in the first plane,
    and the app's font check and reader should see the shipped fonts in the form they came in."""
    from fontTools.ttLib.tables._c_m_a_p import CmapSubtable
    cmap = font["cmap"]
    if cmap.getcmap(3, 10) is not None:
        return
    full = CmapSubtable.newSubtable(12)
    full.platformID, full.platEncID, full.language = 3, 10, 0
    full.cmap = dict(cmap.getBestCmap())
    cmap.tables.append(full)
    cmap.tables.sort(key=lambda t: (t.platformID, t.platEncID, t.language))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only check that the list holds every character used")
    args = parser.parse_args(argv)
    if args.check:
        with open(LIST, encoding="utf-8") as f:
            listed = set(f.read().rstrip("\n"))
        missing = sorted(used_characters() - listed)
        if missing:
            print("tools/media/font_characters.txt lacks %s; run tools/media/subset_fonts.py" %
                  " ".join("U+%04X" % ord(c) for c in missing))
            return 1
        print("font characters ok")
        return 0
    try:
        from fontTools import subset
    except ImportError:
        sys.exit("subset_fonts.py: fontTools is missing; install Debian's python3-fonttools and run it with /usr/bin/python3")
    chars = wanted_characters()
    with open(LIST, "w", encoding="utf-8") as f:
        f.write(chars + "\n")
    options = subset.Options()
    options.hinting = False
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.legacy_kern = True  # the rasteriser reads kerning from the old kern table too
    options.drop_tables += ["FFTM", "MATH"]
    for name in FONTS:
        src = os.path.join(SOURCE, name)
        if not os.path.exists(src):
            sys.exit("missing %s: install the Debian package fonts-dejavu-core" % src)
        font = subset.load_font(src, options)
        sub = subset.Subsetter(options)
        sub.populate(unicodes=[ord(c) for c in chars])
        sub.subset(font)
        add_full_unicode_map(font)
        out = os.path.join(RES, "fonts", name)
        subset.save_font(font, out, options)
        print("%-22s %8d -> %7d bytes" % (name, os.path.getsize(src), os.path.getsize(out)))
    print("%d characters in %s" % (len(chars), os.path.relpath(LIST, ROOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
