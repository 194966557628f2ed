#!/usr/bin/env bash
# Builds the web version of the game into build/web/site (the page, its script, WebAssembly,
# manifest, icons and service worker): the build tools natively first, then the game with
# Emscripten. Arguments name further targets.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${TRIZELLE_WEB_JOBS:-$(nproc)}
host=build/web-host
site=build/web
# TRIZELLE_WEB_SLEEP_CHECKS=on builds, for the tests, a page that stops at a sleep through a function
# Asyncify left as it was (build/web-checked).
checks=()
if [ "${TRIZELLE_WEB_SLEEP_CHECKS:-off}" = on ]; then
  site=build/web-checked
  checks=("-DTRIZELLE_WEB_SLEEP_CHECKS=ON")
fi

# Tools that write sources or pictures during the build must run on this machine, not in the browser.
cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIZELLE_DESKTOP=OFF -DTRIZELLE_TESTS=OFF >/dev/null
host_tools=()
targets=$(cmake --build "$host" --target help)
for tool in make_font:TRIZELLE_HOST_MAKE_FONT:tools/make_font make_icon:TRIZELLE_HOST_MAKE_ICON:tools/make_icon \
            make_poster:TRIZELLE_HOST_MAKE_POSTER:tools/make_poster \
            trizelle-headless:TRIZELLE_HOST_HEADLESS:game/trizelle-headless; do
  IFS=: read -r target variable path <<<"$tool"
  if grep -q "^$target:" <<<"$targets"; then
    cmake --build "$host" -j "$jobs" --target "$target"
    host_tools+=("-D$variable=$PWD/$host/$path")
  fi
done

# The online play's script, from npm at the pinned versions; TRIZELLE_WEB_ONLINE=off builds the
# page without it (and without the network).
online=("-DTRIZELLE_WEB_ONLINE_BUNDLE=")
if [ "${TRIZELLE_WEB_ONLINE:-on}" != off ]; then
  scripts/online-bundle.sh "$site/online/trizelle_online.js"
  online=("-DTRIZELLE_WEB_ONLINE_BUNDLE=$PWD/$site/online/trizelle_online.js")
fi

# Debian's Emscripten finds its JavaScript optimiser's parser among the system's Node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# Small rather than fast: the page's first picture waits for the WebAssembly to arrive, and the
# game spends its time waiting for the players.
emcmake cmake -S . -B "$site" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  "-DCMAKE_CXX_FLAGS=-fexceptions -flto" -DCMAKE_EXE_LINKER_FLAGS=-flto \
  -DTRIZELLE_DESKTOP=OFF -DTRIZELLE_TESTS=OFF "${host_tools[@]}" "${online[@]}" "${checks[@]}" >/dev/null
cmake --build "$site" -j "$jobs" --target trizelle-web-site "$@"
echo "The page is in $site/site"
