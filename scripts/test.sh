#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every part of the tests: CTest, the game file fuzzer, the browser tests. Each part's
# details go to its log in build/logs; the runners' closing lines and a summary of each part end the
# output, and the status is not 0 when any part failed.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test || exit
jobs=$(nproc)
logs=build/logs
mkdir -p "$logs"

summary=()
failures=0

# part NAME LOG COMMAND...: runs one part with all its output in LOG; true when it passed.
part() {
  local name=$1 log=$2
  shift 2
  echo "$name: running (log: $log)"
  if "$@" >"$log" 2>&1; then
    return 0
  fi
  failures=$((failures + 1))
  return 1
}

# CTest, after the build it needs.
ctest_log=$logs/ctest.log
built=false
if part "build" "$logs/build.log" bash -c "cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DTRIZELLE_SANITIZE=ON && cmake --build build/test -j $jobs"; then
  built=true
  part "CTest" "$ctest_log" ctest --test-dir build/test --output-on-failure -j "$jobs"
  ctest_status=$?
  # CTest's own ending: the count, the time, the tests that did not run or failed.
  sed -n '/tests passed, /,$p' "$ctest_log"
  counts=$(grep -E '^[0-9]+% tests passed, ' "$ctest_log" | tail -n 1)
  if [ "$ctest_status" -eq 0 ]; then
    summary+=("CTest    passed: ${counts:-no count}   log: $ctest_log")
  else
    summary+=("CTest    FAILED: ${counts:-no count}   log: $ctest_log")
  fi
else
  tail -n 20 "$logs/build.log"
  summary+=("CTest    not run: the build failed   log: $logs/build.log")
fi

# The fuzzer, for a bounded time; its script shows the run's figures, or all of it after a find.
fuzz_log=$logs/fuzz.log
if part "fuzz" "$fuzz_log" scripts/fuzz.sh 90; then
  sed -n '/^Fuzzing /,$p' "$fuzz_log"
  # One figure a fuzzer, each named after its target.
  runs=$(awk '/^Fuzzing / {target = $2} /^stat::number_of_executed_units:/ {printf "%s%s %s", sep, target, $2; sep = ", "}' "$fuzz_log")
  summary+=("fuzz     passed: ${runs:-?} inputs run, nothing found   log: $fuzz_log")
else
  tail -n 20 "$fuzz_log"
  summary+=("fuzz     FAILED: see the end of the log and build/fuzz/artifacts   log: $fuzz_log")
fi

# The web version in headless Chromium, against this build's trizelle-headless.
web_log=$logs/browser.log
if $built; then
  part "browser" "$web_log" scripts/web-test.sh build/test/game/trizelle-headless
  web_status=$?
  # Each test file's closing counts, and the failing tests with their reasons.
  grep -E '^ℹ (tests|pass|fail) ' "$web_log"
  sed -n '/^✖ failing tests:/,$p' "$web_log"
  tests=$(awk '/^ℹ tests /{n += $3} END {print n + 0}' "$web_log")
  failed=$(awk '/^ℹ fail /{n += $3} END {print n + 0}' "$web_log")
  if [ "$web_status" -eq 0 ]; then
    summary+=("browser  passed: $tests tests, $failed failed   log: $web_log")
  else
    # A failure before the browser tests ran (the page's build, the driver's install) shows its end.
    grep -q '^ℹ tests ' "$web_log" || tail -n 20 "$web_log"
    summary+=("browser  FAILED: $tests tests, $failed failed   log: $web_log")
  fi
else
  failures=$((failures + 1))
  summary+=("browser  not run: the build failed   log: $logs/build.log")
fi

echo
echo "Summary"
printf '  %s\n' "${summary[@]}"
[ "$failures" -eq 0 ]
