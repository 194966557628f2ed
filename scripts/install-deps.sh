#!/usr/bin/env bash
# Installs the Debian packages that are missing: for `play`, what building and running the game
# needs; for `test` (the default), that and what the tests, the fuzzer and the web version need.
# Usage: scripts/install-deps.sh [play|test]
set -euo pipefail

# Building and running the game (and the headless twin that draws its icon).
play_packages=(
  g++
  cmake
  ninja-build
  libsdl2-dev
  libpng-dev
  console-setup-linux  # the VGA console font the game's 8x8 glyphs come from
  libnats-dev         # online play: the NATS C client and libsodium build the online layer
  libsodium-dev       #   (left out of the build without them)
)

# Besides, for the tests and the benchmarks.
test_packages=(
  libgtest-dev
  libgmock-dev
  libx11-dev          # the X tests read windows and pixels themselves
  xvfb
  xdotool
  openbox
  clang               # the game file fuzzer
  libclang-rt-14-dev
  emscripten          # the web version and its browser tests
  chromium
  nodejs
  node-terser         # shrinks the web page's script
  appstream           # checks of the Debian package's metadata
  desktop-file-utils
  dpkg-dev            # the Debian package's library dependencies (with file)
  file
  nats-server         # the online tests' servers
  openssl             # the online tests' own certificate authority, for servers over TLS
)

set_name=${1:-test}
case "$set_name" in
  play) packages=("${play_packages[@]}") ;;
  test)
    packages=("${play_packages[@]}" "${test_packages[@]}")
    # The web tests' npm; a Node.js from elsewhere brings its own.
    command -v npm >/dev/null || packages+=(npm)
    ;;
  *)
    echo "usage: $0 [play|test]" >&2
    exit 64
    ;;
esac
if [ -n "${TRIZELLE_EXTRA_PACKAGES:-}" ]; then
  read -r -a extra <<<"$TRIZELLE_EXTRA_PACKAGES"
  packages+=("${extra[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
# Set behind sudo, which clears the environment: otherwise a package such as keyboard-configuration
# stops the installation to ask questions.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
