#!/usr/bin/env bash
# Starts the program under a virtual X server and saves a picture of the
# screen as build/screenshot.png (or the path given as the first argument),
# and one taken while the splash is up beside it (screenshot-splash.png).
# The program runs from its own folder, where it finds its pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out=$(realpath -m "${1:-$BUILD_DIR/screenshot.png}")
splash=${out%.png}-splash.png
bash scripts/build.sh >/dev/null
cd "$BUILD_DIR/bin"
xvfb-run -a -s "-screen 0 1400x900x24" bash -c "
  ./VeltraneQT & pid=\$!
  sleep \${VELTRANE_SPLASH_DELAY:-0.4}
  import -window root '$splash'
  sleep \${VELTRANE_SCREENSHOT_DELAY:-4}
  import -window root '$out'
  kill \$pid
"
echo "saved $out and $splash"
