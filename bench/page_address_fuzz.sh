#!/usr/bin/env bash
# Reads many random addresses as the page reads its own (web/page_address.js) and prints how many,
# in how long; CTest runs the same harness for a bounded number (tests/web/page_address_test.mjs).
# Usage: bench/page_address_fuzz.sh RUNS [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
  sed -n '2,4p' "$0"
  exit 64
fi
start=$(date +%s.%N)
TRIZELLE_ADDRESS_RUNS=$1 TRIZELLE_ADDRESS_SEED=${2:-} node --test tests/web/page_address_test.mjs |
  grep -E "random addresses read soundly|^# (pass|fail)"
elapsed=$(echo "$(date +%s.%N) - $start" | bc)
printf '%s addresses in %.1f s (%.0f/s)\n' "$1" "$elapsed" "$(echo "$1 / $elapsed" | bc -l)"
