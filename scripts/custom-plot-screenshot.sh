#!/usr/bin/env bash
# Saves pictures of the "Custom Plot" dialog with two curves chosen
# (build/custom-plot-dialog.png) and of the multi-curve window it makes, drawn
# as bars (build/custom-plot-bars.png), or to the two paths given. Runs under
# a virtual X server; not part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
dialog=$(realpath -m "${1:-$BUILD_DIR/custom-plot-dialog.png}")
bars=$(realpath -m "${2:-$BUILD_DIR/custom-plot-bars.png}")
fixture=$(realpath -m "$BUILD_DIR/custom-plot.vlt")
nice ninja -C "$BUILD_DIR" -j3 custom_plot_shot >/dev/null
cd "$BUILD_DIR/bin"
xvfb-run -a -s "-screen 0 1400x1000x24" ./custom_plot_shot "$dialog" "$bars" "$fixture"
