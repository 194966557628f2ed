#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libpng-dev libgtest-dev libgmock-dev googletest
  console-setup-linux
  xvfb xauth xdotool openbox x11-apps x11-utils imagemagick
  clang libclang-rt-14-dev
  emscripten chromium nodejs
)
# Online play: the NATS C client and libsodium build the online layer (left out without them); its tests run nats-server.
packages+=(libnats-dev libsodium-dev nats-server)
# The web tests' npm; a Node.js from elsewhere brings its own.
command -v npm >/dev/null || packages+=(npm)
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
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
