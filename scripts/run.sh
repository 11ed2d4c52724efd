#!/usr/bin/env bash
# Builds the app and starts it. Pass QT_QPA_PLATFORM=offscreen to run without a display.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
exec "$top/build/src/quivenda" "$@"
