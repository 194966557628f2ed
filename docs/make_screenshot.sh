#!/usr/bin/env bash
# Draws docs/screenshot.png, a three-player game in progress, with the headless game and its template.
# Usage: bash docs/make_screenshot.sh [BUILD_FOLDER]   (default build/release; built there when missing)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
headless=$build/game/trizelle-headless
if [ ! -x "$headless" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" --target trizelle-headless >/dev/null
fi

run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
cp "$root/data/trizel2.ind" "$run/"
# Three players; each makes a step in turn, then the first one has a piece selected (the red ring).
cd "$run"
status=0
"$headless" <<'SCRIPT' || status=$?
menu 1
click 285 205
type Alice
key down
type Bruno
key down
type Chloé
click 315 347
click 315 347
hole 8
hole 63
hole 32
hole 119
hole 22
hole 103
hole 54
hole 66
hole 43
hole 96
hole 11
shot screenshot.png
SCRIPT
# The script ends with the game still waiting for a click: status 0.
if [ "$status" -ne 0 ] || [ ! -s screenshot.png ]; then
    echo "make_screenshot: the headless game ended with status $status" >&2
    exit 1
fi
cp screenshot.png "$root/docs/screenshot.png"
echo "wrote $root/docs/screenshot.png"
