#!/usr/bin/env bash
# Starts the main window without a project, so that it loads the corn demo
# sets from the "dataset" folder beside the program, and saves a picture of it
# with the first set's folders open as build/demo-data.png (or the path given
# as the first argument). Runs under a virtual X server; not part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out=$(realpath -m "${1:-$BUILD_DIR/demo-data.png}")
# The program's build copies the demo files beside it.
nice ninja -C "$BUILD_DIR" -j3 VeltraneQT demo_data_shot >/dev/null
cd "$BUILD_DIR/bin"
xvfb-run -a -s "-screen 0 1400x900x24" ./demo_data_shot "$out"
