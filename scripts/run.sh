#!/usr/bin/env bash
# Installs what is missing, builds, and starts Nyxor: in a window where there is a display,
# otherwise as a short scripted demo game without a window that prints what happens.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
mkdir -p build
bash scripts/build.sh release nyxor nyxor-author > build/release.build.log 2>&1 || { tail -n 40 build/release.build.log; exit 1; }
app=build/release/src/app/nyxor
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && "$app" --help | grep -q -- "--size"; then
  if "$app" "$@"; then exit 0; fi
  echo "The window could not open; playing the demo without a window instead." >&2
fi
prefs="$(mktemp -d)/settings.sqlite"
exec "$app" --headless --script scripts/demo.nyx --prefs "$prefs" --lang English --seed 2
