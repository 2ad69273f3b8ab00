#!/usr/bin/env bash
# Starts the program under a virtual X server and saves a picture of the
# screen as build/screenshot.png (or the path given as the first argument),
# one taken while the splash is up (screenshot-splash.png) and one after
# closing the start page, where the background shows (screenshot-background.png).
# The program runs from its own folder, where it finds its pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out=$(realpath -m "${1:-$BUILD_DIR/screenshot.png}")
splash=${out%.png}-splash.png
background=${out%.png}-background.png
bash scripts/build.sh >/dev/null
cd "$BUILD_DIR/bin"
xvfb-run -a -s "-screen 0 1400x900x24" bash -c "
  ./VeltraneQT & pid=\$!
  sleep \${VELTRANE_SPLASH_DELAY:-1.5}
  import -window root '$splash'
  sleep \${VELTRANE_SCREENSHOT_DELAY:-4}
  import -window root '$out'
  timeout 10 xdotool search --sync --onlyvisible --name Veltrane windowactivate --sync >/dev/null 2>&1 || true
  xdotool key --clearmodifiers ctrl+w
  sleep 1
  import -window root '$background'
  kill \$pid
"
echo "saved $out, $splash and $background"
