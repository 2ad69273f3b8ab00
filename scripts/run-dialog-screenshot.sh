#!/usr/bin/env bash
# Saves a picture of the batch run dialog paused half way through a run with
# its trace plot, as build/run-dialog.png (or the path given as the first
# argument). Runs under a virtual X server; not part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out=${1:-$BUILD_DIR/run-dialog.png}
nice ninja -C "$BUILD_DIR" -j3 run_dialog_shot >/dev/null
xvfb-run -a -s "-screen 0 1400x900x24" "$BUILD_DIR/bin/run_dialog_shot" "$out"
