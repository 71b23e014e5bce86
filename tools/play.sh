#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it. Extra arguments go to the game
# (e.g. --headless --seconds 10).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF >/dev/null
cmake --build build --target rivex -j"$(nproc)"
exec ./build/app/rivex "$@"
