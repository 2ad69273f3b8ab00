#!/usr/bin/env bash
# Runs a PLS model on the gasoline spectra, opens its score window (with the
# 5 % Hotelling's T2 ellipse) and its predicted-against-reference window in
# the main window and saves one picture of each: build/result-scores.png and
# build/result-predicted.png (or the two paths given as arguments). Runs
# under a virtual X server; not part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
scores=$(realpath -m "${1:-$BUILD_DIR/result-scores.png}")
predicted=$(realpath -m "${2:-$BUILD_DIR/result-predicted.png}")
fixture=$(realpath -m "$BUILD_DIR/result-windows.vlt")
data=$(realpath tests/data/pls)
nice ninja -C "$BUILD_DIR" -j3 result_windows_shot >/dev/null
cd "$BUILD_DIR/bin"
xvfb-run -a -s "-screen 0 1400x1000x24" ./result_windows_shot "$scores" "$predicted" "$fixture" "$data"
