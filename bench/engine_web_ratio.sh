#!/usr/bin/env bash
# The computer players' speed in the web build against this machine's: the same fixed work
# (bench/engine_speed.cpp) timed in a native release build and, built with Emscripten, under node
# (one file: this node would fetch a separate .wasm file as a web address).
set -euo pipefail
cd "$(dirname "$0")/.."
native=build/bench-native
web=build/bench-web
cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIZELLE_DESKTOP=OFF >/dev/null
cmake --build "$native" --target engine_speed >/dev/null
mkdir -p "$web"
# Debian's Emscripten finds its JavaScript optimiser's parser among the system's Node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# The template is read by the tests' own reader, which reports through GoogleTest: Debian ships
# its sources, built here for the web along with the reader.
gtest=/usr/src/googletest/googletest
em++ -std=c++20 -O3 -fexceptions -I. -isystem "$gtest/include" -I"$gtest" -DTRIZELLE_SOURCE_DIR='"/"' \
  rules/*.cpp engine/*.cpp bench/engine_speed.cpp bench/template_board.cpp tests/support/template_file.cpp \
  tests/support/scratch_folder.cpp "$gtest/src/gtest-all.cc" \
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node -sSINGLE_FILE=1 \
  --embed-file data/trizel2.ind@/data/trizel2.ind -o "$web/engine_speed.js"
echo "native:"
"$native/bench/engine_speed" | tee "$web/native.txt"
echo "web (node $(node --version)):"
node "$web/engine_speed.js" | tee "$web/web.txt"
total() { sed -n 's/^total \([0-9.]*\) ms$/\1/p' "$1"; }
awk -v n="$(total "$web/native.txt")" -v w="$(total "$web/web.txt")" \
  'BEGIN { printf "web / native for the same work: %.2f\n", w / n }'
