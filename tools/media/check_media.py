#!/usr/bin/env python3
"""Checks the committed media against what the app expects; prints every problem, exits 1 on any.

Python 3 standard library only, so CI can run it anywhere:  python3 tools/media/check_media.py
Checks: one Ogg Vorbis file per sound name in the expected format and length; the atlas image and JSON agree,
every sprite lies inside the image with a border that fits it, and every sprite name that the
app's code or screens rely on is present; each picture source has its full and half-size render.
"""

import json
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.normpath(os.path.join(HERE, "..", "..", "resources"))

sys.path.insert(0, HERE)
import gen_sounds  # noqa: E402  (the list of sound names lives with the generator)

LONG_EFFECTS = {"Analyse", "OldWendle"}     # run while the console types; cut by a tap

# Sprite names that code writes itself, and those the screens are built from.
REQUIRED_SPRITES = [
    "Icon_Location", "Icon_Location_Yellow", "Icon_Location_YellowBlue", "Icon_Location_YellowBlueRed",
    "Icon_Taxi_Timeline", "Icon_Bus_Timeline", "Icon_Underground_Timeline", "Icon_Heli_Timeline",
    "Icon_Blackticket_Timeline", "Icon_Show_Timeline", "Icon_NotNow_Timeline",
    "panel", "card", "button_primary", "button_secondary", "button_round", "drawer_handle", "slider_bar",
    "slider_thumb", "checkbox_on", "checkbox_off", "radio_on", "radio_off", "keypad_key", "dot_filled",
    "dot_empty", "icon_back", "icon_menu", "icon_info", "icon_close", "icon_sound", "icon_music",
    "icon_flag_German", "icon_flag_English", "icon_flag_French", "icon_flag_Dutch", "icon_flag_Italian",
    "ticket_taxi", "ticket_bus", "ticket_subway", "ticket_black", "ticket_heli", "ticket_double",
    "special_ortung", "special_oldwendle", "special_analyse", "special_monument", "checkpoint_slot",
    "checkpoint_reached", "white", "glow", "ring", "shadow",
]
STATE_SUFFIXES = ["", "_hover", "_pressed", "_disabled", "_active"]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError("not a PNG file")
    return struct.unpack(">II", head[16:24])


def ogg_info(path):
    """(channels, rate, seconds) of an Ogg Vorbis file, from its identification header and the
    granule position of its last page; ValueError when it is not one."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"OggS":
        raise ValueError("not an Ogg file")
    segments = data[26]
    body = 27 + segments
    header = data[body:body + 30]
    if len(header) < 16 or header[:7] != b"\x01vorbis":
        raise ValueError("its first packet is no Vorbis identification header")
    channels = header[11]
    rate = struct.unpack("<I", header[12:16])[0]
    last = data.rfind(b"OggS")
    if last < 0 or len(data) < last + 14:
        raise ValueError("its last page is cut short")
    granule = struct.unpack("<q", data[last + 6:last + 14])[0]
    return channels, rate, granule / float(rate or 1)


def check_sounds(problems):
    folder = os.path.join(RES, "sounds")
    for name in ["Background"] + list(gen_sounds.EFFECTS):
        path = os.path.join(folder, name + ".ogg")
        if not os.path.exists(path):
            problems.append("sound %s: missing %s; run tools/media/gen_sounds.py" % (name, path))
            continue
        try:
            channels, rate, seconds = ogg_info(path)
        except (OSError, ValueError, IndexError, struct.error) as e:
            problems.append("sound %s: unreadable Ogg Vorbis file (%s)" % (name, e))
            continue
        if (channels, rate) != (1, gen_sounds.RATE):
            problems.append("sound %s: channels, rate are %s, expected (1, %d)" % (name, (channels, rate), gen_sounds.RATE))
        if name == "Background":
            if seconds < 60.0:
                problems.append("sound Background: %.1f s, the loop should last a minute or more" % seconds)
        elif name in LONG_EFFECTS:
            if not 0.0 < seconds <= 5.0:
                problems.append("sound %s: %.2f s, expected up to 5 s" % (name, seconds))
        elif not 0.0 < seconds <= 1.0:
            problems.append("sound %s: %.2f s, effects stay under a second" % (name, seconds))


def check_atlas(problems):
    folder = os.path.join(RES, "atlas")
    try:
        with open(os.path.join(folder, "atlas.json"), encoding="utf-8") as f:
            meta = json.load(f)
        iw, ih = png_size(os.path.join(folder, "atlas.png"))
    except (OSError, ValueError) as e:
        problems.append("atlas: cannot read atlas.json or atlas.png (%s); run tools/media/gen_atlas.py" % e)
        return
    w, h = meta.get("width"), meta.get("height")
    if (w, h) != (iw, ih):
        problems.append("atlas: json says %sx%s, image is %dx%d" % (w, h, iw, ih))
    for v in (iw, ih):
        if v > 2048 or v & (v - 1):
            problems.append("atlas: side %d is not a power of two up to 2048" % v)
    sprites = meta.get("sprites", {})
    for name, s in sorted(sprites.items()):
        x, y, sw, sh, border = s.get("x"), s.get("y"), s.get("w"), s.get("h"), s.get("border")
        if not all(isinstance(v, int) for v in (x, y, sw, sh)) or sw <= 0 or sh <= 0:
            problems.append("atlas sprite %s: bad rectangle %s" % (name, s))
            continue
        if x < 0 or y < 0 or x + sw > iw or y + sh > ih:
            problems.append("atlas sprite %s: outside the image" % name)
        if not (isinstance(border, list) and len(border) == 4 and all(isinstance(b, int) and b >= 0 for b in border)):
            problems.append("atlas sprite %s: border must be four non-negative integers" % name)
            continue
        left, bottom, right, top = border
        if left + right > sw or top + bottom > sh:
            problems.append("atlas sprite %s: border %s larger than %dx%d" % (name, border, sw, sh))
    for name in REQUIRED_SPRITES:
        if name not in sprites:
            problems.append("atlas: sprite %s is missing" % name)
    bases = {n[:-len(suffix)] for n in sprites for suffix in STATE_SUFFIXES[1:] if n.endswith(suffix)}
    for base in sorted(bases):
        for suffix in STATE_SUFFIXES:
            if base + suffix not in sprites:
                problems.append("atlas: image button %s lacks its state sprite %s" % (base, base + suffix))


def check_pictures(problems):
    svg_dir = os.path.join(HERE, "svg")
    out = os.path.join(RES, "pictures")
    for svg in sorted(os.listdir(svg_dir)):
        if not svg.endswith(".svg"):
            continue
        name = svg[:-4]
        try:
            full = png_size(os.path.join(out, name + ".png"))
            half = png_size(os.path.join(out, name + "_SD.png"))
        except (OSError, ValueError) as e:
            problems.append("picture %s: missing or broken render (%s); run tools/media/render_pictures.sh" % (name, e))
            continue
        if abs(full[0] - 2 * half[0]) > 1 or abs(full[1] - 2 * half[1]) > 1:
            problems.append("picture %s: %s_SD.png is %dx%d, expected half of %dx%d" % (name, name, half[0], half[1],
                                                                                      full[0], full[1]))


def main():
    problems = []
    check_sounds(problems)
    check_atlas(problems)
    check_pictures(problems)
    for p in problems:
        print(p)
    if problems:
        print("%d problem(s) in the media" % len(problems))
        return 1
    print("media ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
