#!/usr/bin/env bash
# Runs a PCA-MD model on a made-up matrix of three classes, saves the project as
# build/pcamd-model.vlt, opens it in the main window with the model's folders
# expanded and saves a picture as build/pcamd-model.png (or the path given as
# the first argument). Runs under a virtual X server; not part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out=$(realpath -m "${1:-$BUILD_DIR/pcamd-model.png}")
fixture=$(realpath -m "$BUILD_DIR/pcamd-model.vlt")
nice ninja -C "$BUILD_DIR" -j3 pcamd_model_shot >/dev/null
cd "$BUILD_DIR/bin"
xvfb-run -a -s "-screen 0 1400x900x24" ./pcamd_model_shot "$out" "$fixture"
