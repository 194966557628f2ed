#!/usr/bin/env bash
# Builds the random-play benchmark with AddressSanitizer and UndefinedBehaviorSanitizer, optimized,
# in build/bench-sanitize, and runs it: every check after every action, and actions per second.
# Usage: bench/random_play_bench.sh [ACTIONS [JOBS [ACTIONS_PER_SESSION]]]   (default 1000000 4 300)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/bench-sanitize
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIZELLE_SANITIZE=ON -DTRIZELLE_DESKTOP=OFF >/dev/null
cmake --build "$build" --target random_play_bench trizelle-headless
"$build/bench/random_play_bench" "$@"
