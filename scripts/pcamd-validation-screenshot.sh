#!/usr/bin/env bash
# Fits a PCA-MD model on the iris samples i (zero-based) with i mod 5 != 0,
# the other samples as validation and prediction matrices, saves the project
# as build/pcamd-validation.vlt, opens it in the main window with the
# validation child expanded and its "X Distance" table open, and saves a
# picture as build/pcamd-validation.png (or the path given as the first
# argument). Runs under a virtual X server; not part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out=$(realpath -m "${1:-$BUILD_DIR/pcamd-validation.png}")
fixture=$(realpath -m "$BUILD_DIR/pcamd-validation.vlt")
data=$(realpath tests/data/pcamd)
nice ninja -C "$BUILD_DIR" -j3 pcamd_validation_shot >/dev/null
cd "$BUILD_DIR/bin"
xvfb-run -a -s "-screen 0 1400x1100x24" ./pcamd_validation_shot "$out" "$fixture" "$data"
