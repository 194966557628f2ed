#!/usr/bin/env bash
# Builds the web version and runs its browser tests in headless Chromium: the machine through a
# small program of its own, the game by mouse, keyboard and touch against the pictures of
# trizelle-headless, and the page around it (layout, offline copy, saved games).
# Usage: scripts/web-test.sh [TRIZELLE-HEADLESS]   (default: one built natively for the purpose)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/web-build.sh trizelle-web-fixture-site
headless=${1:-}
if [ -z "$headless" ]; then
  cmake --build build/web-host --target trizelle-headless
  headless=build/web-host/game/trizelle-headless
fi
headless=$(realpath "$headless")

cd tests/web
if [ ! -d node_modules/playwright-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
fi
export TRIZELLE_WEB_SITE=$root/build/web/site
export TRIZELLE_WEB_FIXTURE=$root/build/web/fixture
export TRIZELLE_HEADLESS=$headless
# The random-input test plays these seeds side by side, each bounded in time, on both pages.
export TRIZELLE_MONKEY_SEEDS=${TRIZELLE_MONKEY_SEEDS:-20261224,3,7}
export TRIZELLE_MONKEY_TIMEOUT_MS=${TRIZELLE_MONKEY_TIMEOUT_MS:-600000}
node --test --test-reporter=spec machine_test.mjs
node --test --test-reporter=spec touch_machine_test.mjs
node --test --test-reporter=spec game_test.mjs
node --test --test-reporter=spec computer_test.mjs
node --test --test-reporter=spec settings_test.mjs
node --test --test-reporter=spec page_texts_test.mjs
node --test --test-reporter=spec zoom_test.mjs
node --test --test-reporter=spec thick_marks_test.mjs
node --test --test-reporter=spec dialog_clicks_test.mjs
node --test --test-reporter=spec keyboard_language_test.mjs
node --test --test-reporter=spec screen_reader_test.mjs
node --test --test-reporter=spec monkey_test.mjs
node --test --test-reporter=spec touch_test.mjs
node --test --test-reporter=spec kept_game_test.mjs
node --test --test-reporter=spec review_test.mjs
node --test --test-reporter=spec page_test.mjs
node --test --test-reporter=spec delivery_test.mjs
node --test --test-reporter=spec page_layout_test.mjs
node --test --test-reporter=spec page_keyboard_test.mjs
node --test --test-reporter=spec board_tap_test.mjs
node --test --test-reporter=spec move_list_test.mjs
node --test --test-reporter=spec saved_names_test.mjs
node --test --test-reporter=spec first_picture_test.mjs
node --test --test-reporter=spec room_reader_test.mjs
node --test --test-reporter=spec online_test.mjs
node --test --test-reporter=spec online_take_back_test.mjs
node --test --test-reporter=spec online_panel_test.mjs
node --test --test-reporter=spec online_failure_test.mjs
node --test --test-reporter=spec online_resume_test.mjs
node --test --test-reporter=spec online_tls_test.mjs
node --test --test-reporter=spec online_unreadable_test.mjs

# The game again on a page that stops at once where a function the program sleeps through was left
# out of Asyncify's list, instead of waking at the wrong place.
cd "$root"
TRIZELLE_WEB_SLEEP_CHECKS=on scripts/web-build.sh
cd tests/web
export TRIZELLE_WEB_SITE=$root/build/web-checked/site
for file in game_test.mjs computer_test.mjs kept_game_test.mjs review_test.mjs dialog_clicks_test.mjs screen_reader_test.mjs monkey_test.mjs touch_test.mjs saved_names_test.mjs online_test.mjs online_take_back_test.mjs; do
  node --test --test-reporter=spec "$file"
done
