#!/usr/bin/env bash
# Saves pictures of the PLS, K-means and Savitzky-Golay derivative parameter
# panels, each in a bare host window, as panel-pls.png, panel-kmeans.png and
# panel-sg-derivative.png in build/ (or the folder given as the first
# argument). Runs under a virtual X server; not part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out=$(realpath -m "${1:-$BUILD_DIR}")
mkdir -p "$out"
nice ninja -C "$BUILD_DIR" -j3 parameter_panels_shot >/dev/null
xvfb-run -a -s "-screen 0 1400x900x24" "$BUILD_DIR/bin/parameter_panels_shot" "$out"
