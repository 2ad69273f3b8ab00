#!/usr/bin/env bash
# Starts the program under a virtual X server and saves a picture of the
# screen as build/screenshot.png (or the path given as the first argument).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out=${1:-$BUILD_DIR/screenshot.png}
bash scripts/build.sh >/dev/null
xvfb-run -a -s "-screen 0 1400x900x24" bash -c "
  '$BUILD_DIR/bin/VeltraneQT' & pid=\$!
  sleep \${VELTRANE_SCREENSHOT_DELAY:-4}
  import -window root '$out'
  kill \$pid
"
echo "saved $out"
