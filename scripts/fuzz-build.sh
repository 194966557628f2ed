#!/usr/bin/env bash
# Builds the fuzzers with clang, sanitizers and coverage in build/fuzz; scripts/fuzz.sh and
# bench/fuzz_bench.sh run them. The fuzzers: game_file, round_trip, script, resume_record, file_name, options_file, commands, game_record.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=$root/build/fuzz
ignorelist=$root/tests/reliability/fuzz/coverage_ignore.txt
# The compiler reads the list, the build tool does not: its hash among the flags rebuilds what it
# instruments whenever it changes.
listed=$(sha1sum "$ignorelist" | cut -c1-12)
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTRIZELLE_SANITIZE=ON -DTRIZELLE_FUZZ=ON -DTRIZELLE_DESKTOP=OFF \
  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -fsanitize-coverage-ignorelist=$ignorelist -DTRIZELLE_IGNORELIST_$listed" \
  >/dev/null
cmake --build "$build" --target game_file_fuzzer round_trip_fuzzer script_fuzzer resume_record_fuzzer file_name_fuzzer options_file_fuzzer commands_fuzzer game_record_fuzzer
