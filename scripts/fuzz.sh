#!/usr/bin/env bash
# Builds the game file fuzzer with clang in its own build folder and runs it for a bounded time.
# Usage: scripts/fuzz.sh [SECONDS [LIBFUZZER FLAGS...]]   (default 90 seconds)
# New inputs gather in build/fuzz/corpus; a crash leaves its input in build/fuzz/artifacts.
# The fuzzer works in a folder of its own, so every path it is given is absolute.
# To keep what a run found that reaches new code, merge it into the committed corpus:
#   build/fuzz/tests/reliability/game_file_fuzzer -merge=1 -use_counters=0 \
#     "$PWD/tests/reliability/fuzz/corpus" "$PWD/build/fuzz/corpus"
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-90}
shift || true
root=$(pwd)
build=$root/build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTRIZELLE_SANITIZE=ON -DTRIZELLE_FUZZ=ON -DTRIZELLE_DESKTOP=OFF \
  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -fsanitize-coverage-ignorelist=$root/tests/reliability/fuzz/coverage_ignore.txt" \
  >/dev/null
cmake --build "$build" --target game_file_fuzzer
mkdir -p "$build/corpus" "$build/artifacts"
# The fuzzer's running commentary goes to a log (follow it with tail -f); the figures of the run, or
# the whole log when something was found, are shown at the end.
log=$build/last-run.log
echo "Fuzzing game files for $seconds seconds (log: $log)"
if "$build/tests/reliability/game_file_fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 \
  -print_final_stats=1 -artifact_prefix="$build/artifacts/" "$@" "$build/corpus" "$root/tests/reliability/fuzz/corpus" \
  >"$log" 2>&1; then
  grep -E "^#[0-9]+[[:space:]]+DONE|^stat::" "$log" || tail -n 5 "$log"
else
  status=$?
  cat "$log"
  exit "$status"
fi
