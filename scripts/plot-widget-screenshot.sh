#!/usr/bin/env bash
# Saves pictures of the plot widget into build/ (or the folder given as the
# first argument): spectra as lines (plot-widget-spectra.png), a grouped
# scatter (plot-widget-grouped-scatter.png), a matrix image
# (plot-widget-image.png) and a 3-D surface (plot-widget-surface.png).
# Runs under a virtual X server, which the 3-D view needs; not part of the
# test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out=${1:-$BUILD_DIR}
nice ninja -C "$BUILD_DIR" -j3 plot_widget_shot >/dev/null
xvfb-run -a -s "-screen 0 1400x900x24 +extension GLX" "$BUILD_DIR/bin/plot_widget_shot" "$out"
