#!/usr/bin/env bash
# Builds the game and starts it as the installed game starts: through its launcher, in the player's
# own game folder ($XDG_DATA_HOME/trizelle), where the template is put and the saved games stay.
# Arguments are the game's own (the pace, --help, --version).
set -euo pipefail
cd "$(dirname "$0")/.."

# Without a display the game cannot open its window: say so before installing and building.
needs_window=true
for argument in "$@"; do
  case "$argument" in
    --help | --version) needs_window=false ;;
  esac
done
if $needs_window && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "play.sh: no graphical display (neither DISPLAY nor WAYLAND_DISPLAY is set): the game cannot open its window." >&2
  exit 1
fi

scripts/install-deps.sh play
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIZELLE_TESTS=OFF >/dev/null
cmake --build build/release
# The install layout inside the build folder; the launcher in it finds the rest from its own place.
cmake --install build/release --prefix build/release/installed >/dev/null
exec build/release/installed/bin/trizelle "$@"
