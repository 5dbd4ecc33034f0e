#!/bin/sh
# Renders every SVG picture in tools/media/svg/ to resources/pictures/NAME.png and a half-size
# NAME_SD.png (the app loads the _SD variant on screens at most 1024 wide or 768 high).
# Needs the Debian packages librsvg2-bin (rsvg-convert) and fonts-dejavu-core (the lettering).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../resources/pictures"
if ! command -v rsvg-convert >/dev/null 2>&1; then
    echo "rsvg-convert not found: install the Debian package librsvg2-bin" >&2
    exit 1
fi
mkdir -p "$out"
for svg in "$here"/svg/*.svg; do
    name=$(basename "$svg" .svg)
    rsvg-convert --zoom 1 "$svg" -o "$out/$name.png"
    rsvg-convert --zoom 0.5 "$svg" -o "$out/${name}_SD.png"
    echo "$name.png ${name}_SD.png"
done
