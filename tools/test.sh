#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs the whole test suite.
# GAME_WERROR=1 turns warnings into errors; GAME_SANITIZE=1 builds with ASan+UBSan into build-asan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
dir=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_WERROR="${GAME_WERROR:-0}")
if [ "${GAME_SANITIZE:-0}" = 1 ]; then
  dir=build-asan
  # Light optimisation and line tables only: quick to build, still readable reports.
  flags+=(-DGAME_SANITIZE=ON -DGAME_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1")
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cmake -S . -B "$dir" "${flags[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" "$@"
