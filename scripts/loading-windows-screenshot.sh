#!/usr/bin/env bash
# Runs a PLS model on the gasoline spectra, opens its biplot (lines from the
# origin to the loadings, both origin axes shown) and its loading line (the
# variable names on the horizontal axis) in the main window and saves one
# picture of each: build/loading-biplot.png and build/loading-line.png (or
# the two paths given as arguments). Runs under a virtual X server; not part
# of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
biplot=$(realpath -m "${1:-$BUILD_DIR/loading-biplot.png}")
loading=$(realpath -m "${2:-$BUILD_DIR/loading-line.png}")
fixture=$(realpath -m "$BUILD_DIR/loading-windows.vlt")
data=$(realpath tests/data/pls)
nice ninja -C "$BUILD_DIR" -j3 loading_windows_shot >/dev/null
cd "$BUILD_DIR/bin"
xvfb-run -a -s "-screen 0 1400x1000x24" ./loading_windows_shot "$biplot" "$loading" "$fixture" "$data"
