#!/usr/bin/env bash
# Runs a PLS model on the gasoline spectra, opens its Hotelling's T2 window
# (with the limit line of the 5 % level) in the main window and saves a
# picture of it: build/result-t2.png (or the path given as argument). Runs
# under a virtual X server; not part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out=$(realpath -m "${1:-$BUILD_DIR/result-t2.png}")
fixture=$(realpath -m "$BUILD_DIR/result-t2.vlt")
data=$(realpath tests/data/pls)
nice ninja -C "$BUILD_DIR" -j3 t2_window_shot >/dev/null
cd "$BUILD_DIR/bin"
xvfb-run -a -s "-screen 0 1400x1000x24" ./t2_window_shot "$out" "$fixture" "$data"
