#!/usr/bin/env bash
# Bundles the page's online play (web/online: the NATS client over WebSocket, JetStream and the
# room's cryptography, at the versions its lock file pins) into one static file.
# Usage: scripts/online-bundle.sh OUTPUT
set -euo pipefail
output=$(realpath -m "$1")
cd "$(dirname "$0")/../web/online"
if [ ! -d node_modules/esbuild ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
mkdir -p "$(dirname "$output")"
node build.mjs "$output.partial"
mv "$output.partial" "$output"
