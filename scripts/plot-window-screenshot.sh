#!/usr/bin/env bash
# Makes a line plot of a made-up spectra matrix through the ribbon's "Line"
# command, marks two of its samples and saves a picture of the main window
# with the plot window and its "Comments", "Zoom" and "Marking." groups, then
# one of the window's table view: build/plot-window.png and
# build/plot-window-table.png (or the two paths given as arguments). Runs
# under a virtual X server; not part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
plot=$(realpath -m "${1:-$BUILD_DIR/plot-window.png}")
table=$(realpath -m "${2:-$BUILD_DIR/plot-window-table.png}")
nice ninja -C "$BUILD_DIR" -j3 plot_window_shot >/dev/null
cd "$BUILD_DIR/bin"
xvfb-run -a -s "-screen 0 1400x900x24" ./plot_window_shot "$plot" "$table"
