#!/usr/bin/env bash
# The browser build of Nyxor.
#   scripts/web.sh build         builds the page into build/web/ (index.html, nyxor.js, nyxor.wasm,
#                                nyxor.data, the manifest, the service worker and the icon)
#   scripts/web.sh serve [PORT]  builds it, then serves build/web/ on this machine (port 8080 by
#                                default) and prints the addresses to open
#   scripts/web.sh test          builds the page and the node programs, then runs the unit tests
#                                and the scenarios under node and the browser tests in Chromium
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
cmd="${1:-build}"
dir=build/web-build
out=build/web
jobs="${NYXOR_JOBS:-$(nproc)}"
[ "$jobs" -gt 8 ] && jobs=8

configure() {
  command -v emcmake > /dev/null || { echo "scripts/web.sh: emscripten is missing; run scripts/install-deps.sh" >&2; exit 1; }
  mkdir -p build
  local flags=(-DCMAKE_BUILD_TYPE=MinSizeRel -DNYXOR_TESTS="$1" -DNYXOR_WEB_PACKAGE_DIR="$PWD/$out")
  if command -v ccache > /dev/null; then
    flags+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # The precompiled headers (cmake/NyxorWeb.cmake) are cached only with these allowances.
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  fi
  emcmake cmake -S . -B "$dir" -G Ninja "${flags[@]}" > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
}

package() {
  rm -rf "$out"
  mkdir -p "$out"
  cp "$dir/src/app/nyxor.js" "$dir/src/app/nyxor.wasm" "$dir/src/app/nyxor.data" "$out/"
  cp src/frontend/web/page/index.html src/frontend/web/page/manifest.webmanifest src/frontend/web/page/icon.svg "$out/"
  # The worker's cache is named after the build, so a new build replaces the old copy.
  version=$(cat "$out/nyxor.js" "$out/nyxor.wasm" "$out/nyxor.data" "$out/index.html" | sha256sum | cut -c1-16)
  sed "s/@NYXOR_BUILD_VERSION@/$version/" src/frontend/web/page/sw.js > "$out/sw.js"
  echo "Built $out/ ($(du -sh "$out" | cut -f1); $(cat "$out"/* | gzip -9 | wc -c | awk '{printf "%.1f MB", $1/1e6}') compressed)"
}

case "$cmd" in
  build)
    configure OFF
    ninja -C "$dir" -j "$jobs" nyxor > "$dir.build.log" 2>&1 || { tail -n 40 "$dir.build.log"; exit 1; }
    package
    ;;
  serve)
    "$0" build
    port="${2:-8080}"
    echo "Serving $out/ on port $port. Open one of these in a browser (a phone on the same network):"
    echo "  http://localhost:$port/"
    for ip in $(hostname -I 2>/dev/null); do
      case "$ip" in *:*) ;; *) echo "  http://$ip:$port/" ;; esac
    done
    echo "(Offline use and adding to the home screen need a secure page: localhost, or HTTPS.)"
    exec python3 -m http.server "$port" --bind 0.0.0.0 --directory "$out"
    ;;
  test)
    # The web stage of CI: one build of the page, the node program and the node test program,
    # then, side by side under ctest, the unit tests and the scenarios under node and the page in
    # headless Chromium (web.page, and web.phone: a whole game on a phone-sized page).
    configure ON
    ninja -C "$dir" -j "$jobs" > "$dir.build.log" 2>&1 || { tail -n 40 "$dir.build.log"; exit 1; }
    package
    [ -d tests/web/node_modules/playwright-core ] || npm ci --prefix tests/web --no-audit --no-fund > /dev/null
    ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 900
    ;;
  *) echo "scripts/web.sh: unknown command '$cmd' (build, serve or test)" >&2; exit 2 ;;
esac
