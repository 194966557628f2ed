#!/usr/bin/env bash
# Builds the fuzzers and runs each for its share of a bounded time: the game file fuzzer (whole
# games on the bytes) half of it, the round trip of saved games a fifth, and the others share the
# rest evenly: the script parser, the online game's resume record, the names of game files
# (typed in the game, chosen for the page's import), the options file reader, what a referee
# writes to trizelle-engine and the game record reader.
# Usage: scripts/fuzz.sh [SECONDS [LIBFUZZER FLAGS...]]   (default 90 seconds in all)
# New inputs gather in build/fuzz/corpus-TARGET; a crash leaves its input in build/fuzz/artifacts.
# The fuzzers work in folders of their own, so every path they are given is absolute.
# To keep what a run found that reaches new code, merge it into the committed corpus, e.g.:
#   build/fuzz/tests/reliability/game_file_fuzzer -merge=1 -use_counters=0 \
#     "$PWD/tests/reliability/fuzz/corpus" "$PWD/build/fuzz/corpus-game_file"
# (the script parser's corpus is tests/reliability/fuzz/script_corpus, the resume record's
# tests/reliability/fuzz/resume_corpus, the names' name_corpus, the options file reader's
# options_corpus, the engine commands' tests/ccp/commands_corpus, the game record reader's
# record_corpus). For long runs on several cores with their figures, see bench/fuzz_bench.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-90}
shift || true
root=$(pwd)
build=$root/build/fuzz
scripts/fuzz-build.sh
mkdir -p "$build/artifacts"

# fuzz TARGET SECONDS SEEDS: the fuzzer's running commentary goes to a log (follow it with tail
# -f); the figures of the run, or the whole log when something was found, are shown at the end.
fuzz() {
  local target=$1 share=$2 seeds=$3
  local log=$build/last-run-$target.log
  mkdir -p "$build/corpus-$target"
  echo "Fuzzing $target for $share seconds (log: $log)"
  if "$build/tests/reliability/${target}_fuzzer" -max_total_time="$share" -timeout=20 -rss_limit_mb=2560 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" "${flags[@]}" \
    "$build/corpus-$target" "$seeds" >"$log" 2>&1; then
    grep -a -E "^#[0-9]+[[:space:]]+DONE|^stat::number_of_executed_units|^stat::average_exec_per_sec" "$log" || tail -n 5 "$log"
  else
    local status=$?
    cat "$log"
    exit "$status"
  fi
}

flags=("$@")
corpus=$root/tests/reliability/fuzz/corpus
fuzz game_file $((seconds / 2)) "$corpus"
fuzz round_trip $((seconds / 5)) "$corpus"
others=(script:script_corpus resume_record:resume_corpus file_name:name_corpus options_file:options_corpus
  commands:../../ccp/commands_corpus game_record:record_corpus)
rest=$((seconds - seconds / 2 - seconds / 5))
for i in "${!others[@]}"; do
  share=$((rest / ${#others[@]}))
  [ "$i" -eq $((${#others[@]} - 1)) ] && share=$((rest - share * i))
  fuzz "${others[i]%%:*}" "$share" "$root/tests/reliability/fuzz/${others[i]#*:}"
done
