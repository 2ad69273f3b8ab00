#!/usr/bin/env bash
# Fits an OPLS model on gasoline samples 1..50 with samples 51..60 as validation
# matrix, saves the project as build/opls-validation.vlt, opens it in the main
# window with the validation child expanded and its "Prediction Diagnostics"
# table open, and saves a picture as build/opls-validation.png (or the path
# given as the first argument). Runs under a virtual X server; not part of the
# test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out=$(realpath -m "${1:-$BUILD_DIR/opls-validation.png}")
fixture=$(realpath -m "$BUILD_DIR/opls-validation.vlt")
data=$(realpath tests/data/pls)
nice ninja -C "$BUILD_DIR" -j3 opls_validation_shot >/dev/null
cd "$BUILD_DIR/bin"
xvfb-run -a -s "-screen 0 1400x1100x24" ./opls_validation_shot "$out" "$fixture" "$data"
