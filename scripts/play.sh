#!/usr/bin/env bash
# Builds the game and starts it in its window, in the folder that holds the template.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIZELLE_TESTS=OFF >/dev/null
cmake --build build/release --target trizelle
cd build/release/game
exec ./trizelle "$@"
