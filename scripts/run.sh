#!/usr/bin/env bash
# Builds the app (and only what it needs) and starts it. Pass QT_QPA_PLATFORM=offscreen to
# run without a display.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" quivenda
exec "$top/build/src/quivenda" "$@"
