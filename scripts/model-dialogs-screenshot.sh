#!/usr/bin/env bash
# Opens the main window with the demo sets, opens the PLS dialog from the
# ribbon and adds a demo matrix, builds the model, then opens the regression
# validation dialog on that matrix and model. Saves pictures of both dialogs
# as build/pls-dialog.png and build/validation-dialog.png (or the two paths
# given). Runs under a virtual X server; not part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
pls=$(realpath -m "${1:-$BUILD_DIR/pls-dialog.png}")
validation=$(realpath -m "${2:-$BUILD_DIR/validation-dialog.png}")
nice ninja -C "$BUILD_DIR" -j3 model_dialogs_shot >/dev/null
cd "$BUILD_DIR/bin"
xvfb-run -a -s "-screen 0 1400x900x24" ./model_dialogs_shot "$pls" "$validation"
