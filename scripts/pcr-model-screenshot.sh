#!/usr/bin/env bash
# Runs a PCR model on the gasoline spectra of tests/data/pls, saves the project
# as build/pcr-model.vlt, opens it in the main window with the model's folders
# expanded and "Beta Coefficients" open in its table window, and saves a
# picture as build/pcr-model.png (or the path given as the first argument).
# Runs under a virtual X server; not part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out=$(realpath -m "${1:-$BUILD_DIR/pcr-model.png}")
fixture=$(realpath -m "$BUILD_DIR/pcr-model.vlt")
data=$(realpath tests/data/pls)
nice ninja -C "$BUILD_DIR" -j3 pcr_model_shot >/dev/null
cd "$BUILD_DIR/bin"
xvfb-run -a -s "-screen 0 1400x1100x24" ./pcr_model_shot "$out" "$fixture" "$data"
