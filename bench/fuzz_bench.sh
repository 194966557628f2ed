#!/usr/bin/env bash
# Runs the fuzzers for a given time each on a given number of cores and prints, for each, its
# executions, its coverage and what it found.
# Usage: bench/fuzz_bench.sh SECONDS CORES [TARGET...]   (targets: game_file round_trip script resume_record file_name options_file game_record; all by default)
# Each target keeps its corpus in build/fuzz/corpus-TARGET from run to run, seeded with the
# committed corpus; findings go to build/fuzz/findings-TARGET/, the logs to build/fuzz/bench-logs-TARGET/.
# A process that finds a fault stops there, leaving its input; the others go on.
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
[ ${#targets[@]} -gt 0 ] || targets=(game_file round_trip script resume_record file_name options_file game_record)
root=$(pwd)
build=$root/build/fuzz
scripts/fuzz-build.sh >/dev/null
# The run uses copies, so that a rebuild while it goes on changes nothing under it.
binaries=$build/bench-binaries-$$
mkdir -p "$binaries"
trap 'rm -rf "$binaries"' EXIT
for target in "${targets[@]}"; do cp "$build/tests/reliability/${target}_fuzzer" "$binaries/"; done

seeds_of() {
  case "$1" in
    script) echo "$root/tests/reliability/fuzz/script_corpus" ;;
    resume_record) echo "$root/tests/reliability/fuzz/resume_corpus" ;;
    file_name) echo "$root/tests/reliability/fuzz/name_corpus" ;;
    options_file) echo "$root/tests/reliability/fuzz/options_corpus" ;;
    game_record) echo "$root/tests/reliability/fuzz/record_corpus" ;;
    *) echo "$root/tests/reliability/fuzz/corpus" ;;
  esac
}

results=()
for target in "${targets[@]}"; do
  fuzzer=$binaries/${target}_fuzzer
  corpus=$build/corpus-$target
  findings=$build/findings-$target
  logs=$build/bench-logs-$target
  totals=$build/bench-totals-$target
  rm -rf "$logs"
  mkdir -p "$corpus" "$findings" "$logs"
  echo "Fuzzing $target for $seconds s on $cores cores (logs: $logs)"
  start=$(date +%s)
  # One long-lived process a core, sharing the corpus as they go (each writes fuzz-N.log).
  (cd "$logs" && "$fuzzer" -jobs="$cores" -workers="$cores" -max_total_time="$seconds" -timeout=20 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$(seeds_of "$target")" \
    >runner.log 2>&1) || true
  elapsed=$(( $(date +%s) - start ))
  runs=$(cat "$logs"/fuzz-*.log | sed -nE 's/^stat::number_of_executed_units: *([0-9]+)/\1/p' | awk '{s += $1} END {print s + 0}')
  crashes=$(cat "$logs"/fuzz-*.log | grep -cE 'ERROR: (libFuzzer|AddressSanitizer|LeakSanitizer)|runtime error|unsound end' || true)
  # Runs add up from one bench run to the next on the same corpus.
  echo "$runs" >>"$totals"
  total=$(awk '{s += $1} END {print s + 0}' "$totals")
  # Coverage of the whole corpus kept, measured by one pass over it.
  coverage=$("$fuzzer" -runs=0 "$corpus" "$(seeds_of "$target")" 2>&1 | grep -E 'INITED' | tail -n 1 |
    sed -E 's/.*cov: ([0-9]+) ft: ([0-9]+) corp: ([0-9]+).*/\1 edges, \2 features, \3 inputs/')
  found=$(find "$findings" -type f | wc -l)
  results+=("$(printf '%-10s %6ss %3s cores %12s executions (%s/s; %s in all runs on this corpus)  coverage: %s  faults seen: %s  files in %s: %s' \
    "$target" "$elapsed" "$cores" "$runs" "$(( runs / (elapsed > 0 ? elapsed : 1) ))" "$total" "$coverage" \
    "$crashes" "findings-$target" "$found")")
done
echo
printf '%s\n' "${results[@]}"
