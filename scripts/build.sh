#!/usr/bin/env bash
# Installs what the build needs, then configures and builds into build/.
#   scripts/build.sh              everything: the app, every test and benchmark
#   scripts/build.sh target...    only those targets and what they need
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$top/build" --parallel "$(nproc)" "${targets[@]}"
