#!/usr/bin/env bash
# Builds the web version of the game into build/web/site (index.html, trizelle.js, trizelle.wasm):
# the build tools natively first, then the game with Emscripten. Arguments name further targets.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
host=build/web-host
site=build/web

# Tools that write sources during the build must run on this machine, not in the browser.
cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIZELLE_DESKTOP=OFF -DTRIZELLE_TESTS=OFF >/dev/null
host_tools=()
if cmake --build "$host" --target help | grep -q '^make_font:'; then
  cmake --build "$host" -j "$jobs" --target make_font
  host_tools+=("-DTRIZELLE_HOST_MAKE_FONT=$PWD/$host/tools/make_font")
fi

# Debian's Emscripten finds its JavaScript optimiser's parser among the system's Node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emcmake cmake -S . -B "$site" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS=-fexceptions -DTRIZELLE_DESKTOP=OFF -DTRIZELLE_TESTS=OFF "${host_tools[@]}" >/dev/null
cmake --build "$site" -j "$jobs" --target trizelle-web "$@"
echo "The page is in $site/site"
