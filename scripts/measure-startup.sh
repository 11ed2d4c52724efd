#!/usr/bin/env bash
# Measures the time from starting the app to its first frame, with the sample project and
# with 1,000 stored projects (offscreen; eight runs each; the mean is printed).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "$top/build" --target quivenda bench_Startup >/dev/null
exec "$top/build/bench/bench_Startup" --benchmark_filter=FirstFrame "$@"
