#!/usr/bin/env bash
# Runs the fuzzers for a given time each on a given number of cores (libFuzzer's fork mode, so a
# finding does not stop the run) and prints, for each, its executions, its coverage and what it found.
# Usage: bench/fuzz_bench.sh SECONDS CORES [TARGET...]   (targets: game_file round_trip script; all by default)
# Each target keeps its corpus in build/fuzz/corpus-TARGET from run to run, seeded with the
# committed corpus; findings go to build/fuzz/findings-TARGET/, the log to build/fuzz/bench-TARGET.log.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  sed -n '2,6p' "$0"
  exit 64
fi
seconds=$1
cores=$2
shift 2
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(game_file round_trip script)
root=$(pwd)
build=$root/build/fuzz
scripts/fuzz-build.sh >/dev/null
# The run uses copies, so that a rebuild while it goes on changes nothing under it.
binaries=$build/bench-binaries-$$
mkdir -p "$binaries"
trap 'rm -rf "$binaries"' EXIT
for target in "${targets[@]}"; do cp "$build/tests/reliability/${target}_fuzzer" "$binaries/"; done

seeds_of() {
  if [ "$1" = script ]; then echo "$root/tests/reliability/fuzz/script_corpus"; else echo "$root/tests/reliability/fuzz/corpus"; fi
}

results=()
for target in "${targets[@]}"; do
  fuzzer=$binaries/${target}_fuzzer
  corpus=$build/corpus-$target
  findings=$build/findings-$target
  log=$build/bench-$target.log
  mkdir -p "$corpus" "$findings"
  echo "Fuzzing $target for $seconds s on $cores cores (log: $log)"
  start=$(date +%s)
  "$fuzzer" -fork="$cores" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -max_total_time="$seconds" \
    -timeout=20 -rss_limit_mb=2560 -artifact_prefix="$findings/" "$corpus" "$(seeds_of "$target")" >"$log" 2>&1 || true
  elapsed=$(( $(date +%s) - start ))
  # The fork mode's last progress line: "#RUNS: cov: C ft: F corp: N exec/s E oom/timeout/crash: O/T/X time: ..."
  last=$(grep -E '^#[0-9]+: cov:' "$log" | tail -n 1)
  runs=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$last")
  faults=$(sed -E 's/.*oom\/timeout\/crash: ([0-9]+\/[0-9]+\/[0-9]+).*/\1/' <<<"$last")
  # Coverage of the whole corpus kept, measured by one pass over it.
  coverage=$("$fuzzer" -runs=0 "$corpus" "$(seeds_of "$target")" 2>&1 | grep -E 'INITED' | tail -n 1 |
    sed -E 's/.*cov: ([0-9]+) ft: ([0-9]+) corp: ([0-9]+).*/\1 edges, \2 features, \3 inputs/')
  found=$(find "$findings" -type f | wc -l)
  results+=("$(printf '%-10s %6ss %3s cores %12s executions %8s exec/s  coverage: %s  oom/timeout/crash: %s  files in %s: %s' \
    "$target" "$elapsed" "$cores" "${runs:-0}" "$(( ${runs:-0} / (elapsed > 0 ? elapsed : 1) ))" "$coverage" \
    "${faults:-?}" "findings-$target" "$found")")
done
echo
printf '%s\n' "${results[@]}"
