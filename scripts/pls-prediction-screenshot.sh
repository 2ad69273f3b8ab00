#!/usr/bin/env bash
# Runs a PLS model on gasoline spectra 1 to 50 of tests/data/pls with spectra
# 51 to 60 as new samples, saves the project as build/pls-prediction.vlt, opens
# it in the main window with the prediction child expanded and its "Y Predicted"
# table open, and saves a picture as build/pls-prediction.png (or the path given
# as the first argument). Runs under a virtual X server; not part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out=$(realpath -m "${1:-$BUILD_DIR/pls-prediction.png}")
fixture=$(realpath -m "$BUILD_DIR/pls-prediction.vlt")
data=$(realpath tests/data/pls)
nice ninja -C "$BUILD_DIR" -j3 pls_prediction_shot >/dev/null
cd "$BUILD_DIR/bin"
xvfb-run -a -s "-screen 0 1400x1100x24" ./pls_prediction_shot "$out" "$fixture" "$data"
