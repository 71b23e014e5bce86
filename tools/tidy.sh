#!/usr/bin/env bash
# clang-tidy over the engine core, the harness and the game's own code, using the build's compile
# commands (run after a build into ./build). Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
files=$(git ls-files 'engine/core/*.cpp' 'engine/harness/*.cpp' 'game/*.cpp' 'content/*.cpp')
[ -z "$files" ] && exit 0
# shellcheck disable=SC2086
printf '%s\n' $files | xargs -P "$(nproc)" -n 1 clang-tidy -p build --quiet
