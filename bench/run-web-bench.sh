#!/usr/bin/env bash
# The page of the web build measured in headless Chromium with software WebGL: start to first
# frame and to the main menu, the frame's cost on the fugitive's and the detectives' board views,
# JS heap and wasm memory, and the package's size by part. Builds the page first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh build
[ -d tests/web/node_modules/playwright-core ] || npm ci --prefix tests/web --no-audit --no-fund > /dev/null
node tests/web/browser-test.mjs build/web --figures
for f in build/web/*; do
  printf 'figure: %-22s %9d bytes, %9d compressed (gzip -9)\n' "$(basename "$f")" "$(stat -c %s "$f")" "$(gzip -9 -c "$f" | wc -c)"
done
