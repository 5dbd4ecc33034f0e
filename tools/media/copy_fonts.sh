#!/bin/sh
# Copies the DejaVu fonts that the app ships into resources/fonts/, with their licence.
# Needs the Debian packages fonts-dejavu-core (Sans, Sans Bold, Serif, Serif Bold).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../resources/fonts"
src=/usr/share/fonts/truetype/dejavu
mkdir -p "$out"
for f in DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSerif.ttf DejaVuSerif-Bold.ttf; do
    if [ ! -f "$src/$f" ]; then
        echo "missing $src/$f: install the Debian package fonts-dejavu-core" >&2
        exit 1
    fi
    cp "$src/$f" "$out/$f"
done
cp /usr/share/doc/fonts-dejavu-core/copyright "$out/LICENSE-DejaVu.txt"
echo "fonts copied to $out"
