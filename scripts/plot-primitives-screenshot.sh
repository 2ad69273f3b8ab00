#!/usr/bin/env bash
# Saves pictures of the plot test window (plot-test-window.png) and of a small
# plot with one drawn object of each kind over a matrix image
# (plot-objects.png) into build/ (or the folder given as the first argument).
# Runs under a virtual X server; not part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out=${1:-$BUILD_DIR}
nice ninja -C "$BUILD_DIR" -j3 plot_primitives_shot >/dev/null
xvfb-run -a -s "-screen 0 1400x900x24" "$BUILD_DIR/bin/plot_primitives_shot" "$out"
