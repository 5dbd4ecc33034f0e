#!/bin/sh
# Quantises the shipped pictures to 256 colours in place (pngquant, Debian's pngquant package):
# resources/pictures/*.png, about a third of their size, which the browser build needs; on screen
# they look the same. The sprite atlas stays as it is: its screen backgrounds are drawn opaque over
# the board, and a quantised alpha lets the board show through them. Run it after
# render_pictures.sh or nyxor-author print-board has written new pictures:
#   sh tools/media/quantise_pictures.sh [FILE.png ...]    (no files: all of them)
# A picture that is already quantised stays as it is.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
res="$here/../../resources"
if ! command -v pngquant >/dev/null 2>&1; then
    echo "pngquant not found: install the Debian package pngquant" >&2
    exit 1
fi
[ $# -gt 0 ] || set -- "$res"/pictures/*.png
for png in "$@"; do
    # The models' colour table is looked up texel by texel: its colours must stay exact.
    if [ "$(basename "$png")" = Palette.png ]; then
        echo "Palette.png: a colour table, left as it is"
        continue
    fi
    # Colour type 3 in the header is a palette: done already.
    if [ "$(od -An -tu1 -j25 -N1 "$png" | tr -d ' ')" = 3 ]; then
        echo "$(basename "$png"): already quantised"
        continue
    fi
    before=$(wc -c < "$png")
    pngquant --speed 1 --strip --force --output "$png" -- "$png"
    echo "$(basename "$png"): $before -> $(wc -c < "$png") bytes"
done
