#!/usr/bin/env bash
# Renders every screen of the app at 390 x 844, light and dark, to PNG files.
#   scripts/render-screens.sh [output folder]     (default: build/screens)
# Runs under Xvfb with the GPU path so shadows draw; with QUIVENDA_RENDER_OFFSCREEN=1 it
# uses the offscreen platform instead (software renderer: no shadows). The app starts on a
# fresh settings folder each time, so it shows the sample project. The export sheet's steps
# never let an export finish, so nothing reaches the photo library.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$top/build/screens}")
app="$top/build/src/quivenda"
[ -x "$app" ] || cmake --build "$top/build" --target quivenda
mkdir -p "$out"
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
export QUIVENDA_SETTINGS_DIR="$settings"
export QUIVENDA_APPEARANCE=light
# The export sheet's "exporting" pictures need a real clip that takes a while to export.
# Should an export finish anyway, its files stay in the temporary folder.
export TMPDIR="$settings"
printf '[General]\nquivenda_photo_library_folder=%s\n' "$settings/library" > "$settings/Quivenda.conf"
export QUIVENDA_RENDER_CLIP="$settings/render-clip.mp4"
ffmpeg -loglevel error -f lavfi -i testsrc2=size=1080x1920:rate=30 -f lavfi -i sine=frequency=440 -t 20 \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac "$QUIVENDA_RENDER_CLIP"
# The background eraser's pictures with a photo: the portrait the photo tests use.
"$top/tests/Support/fetch-test-photos.sh" "$top/build/tests/photos" >/dev/null
export QUIVENDA_RENDER_PHOTO="$top/build/tests/photos/grace_hopper.jpg"
if [ "${QUIVENDA_RENDER_OFFSCREEN:-0}" = 1 ]; then
  QT_QPA_PLATFORM=offscreen "$app" --render-screens "$out"
else
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1080x1920x24" "$app" --render-screens "$out"
fi
echo "$(ls "$out"/*.png | wc -l) pictures in $out"
