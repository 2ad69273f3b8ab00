#!/usr/bin/env bash
# Runs a PCA model on a made-up matrix, saves the project as
# build/pca-model.vlt, opens it in the main window with the model's folders
# expanded and saves a picture as build/pca-model.png (or the path given as
# the first argument). Runs under a virtual X server; not part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out=$(realpath -m "${1:-$BUILD_DIR/pca-model.png}")
fixture=$(realpath -m "$BUILD_DIR/pca-model.vlt")
nice ninja -C "$BUILD_DIR" -j3 pca_model_shot >/dev/null
cd "$BUILD_DIR/bin"
xvfb-run -a -s "-screen 0 1400x900x24" ./pca_model_shot "$out" "$fixture"
