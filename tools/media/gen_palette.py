#!/usr/bin/env python3
"""Writes resources/pictures/Palette.png, the swatches the landmark models are painted with.

Eight swatches of 4 x 4 pixels side by side (32 x 4), in the order of
frontend::gl::LandmarkMeshes::Paint: wall, roof, lamp, ink, red, glass, green, water, the colours
of look.md. A model's face samples the middle of one swatch, so filtering never mixes two.
Standard library only; the same bytes on every run.
"""
import os
import struct
import sys
import zlib

SWATCHES = ("F3EBD8", "22335A", "F5B82E", "2B2620", "D63031", "A9B4C8", "16A085", "2E86DE")
SIDE = 4


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "pictures", "Palette.png")
    row = b"".join(bytes.fromhex(c) * SIDE for c in SWATCHES)
    with open(out, "wb") as f:
        f.write(png(SIDE * len(SWATCHES), SIDE, [row] * SIDE))
    return 0


if __name__ == "__main__":
    sys.exit(main())
