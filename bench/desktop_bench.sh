#!/usr/bin/env bash
# Measures the real game under Xvfb (processor use and wake-ups a second while idle, how soon an idle
# game ends on an interrupt or a close request, time to the first picture, peak memory) on a
# Release build, and on a Release build whose polls spin instead of waiting, side by side.
# Usage: bash bench/desktop_bench.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

build() {  # folder, extra C++ flags
    cmake -S "$root" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIZELLE_SANITIZE=OFF \
          "-DCMAKE_CXX_FLAGS=$2" >/dev/null
    cmake --build "$1" -j "$jobs" --target trizelle desktop_bench >/dev/null
}
build "$root/build/bench" ""
build "$root/build/bench-spin" "-DTRIZELLE_SPINNING_POLLS"

measure() {  # build folder
    "$1/bench/desktop_bench" "$1/game/trizelle" "$root/data/trizel2.ind"
}
echo "measuring the game as built (about a minute)..." >&2
waiting=$(measure "$root/build/bench")
echo "measuring the game with spinning polls (about a minute)..." >&2
spinning=$(measure "$root/build/bench-spin")

printf '%-26s %12s %12s %10s %s\n' figure waiting spinning ratio goal
while read -r name value; do
    other=$(awk -v n="$name" '$1 == n { print $2 }' <<<"$spinning")
    ratio=$(awk -v a="$value" -v b="$other" 'BEGIN { if (a + 0 > 0) printf "%.1f", b / a; else print "-" }')
    case "$name" in wakeups_* | *_status) ratio="-" ;; esac
    case "$name" in
        idle_*) goal="under 0.3" ;;
        wakeups_*) goal="0" ;;
        *_to_end_ms) goal="at once" ;;
        interrupt_end_status) goal="255" ;;
        close_end_status) goal="1" ;;
        first_picture_ms_median) goal="under 150" ;;
        peak_memory_mb) goal="under 40" ;;
        *) goal="" ;;
    esac
    printf '%-26s %12s %12s %10s %s\n' "$name" "$value" "$other" "$ratio" "$goal"
done <<<"$waiting"
