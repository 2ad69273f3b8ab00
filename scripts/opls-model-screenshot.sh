#!/usr/bin/env bash
# Runs an OPLS and an OPLS-DA model on the gasoline spectra of tests/data/pls,
# saves the project as build/opls-model.vlt, opens it in the main window and
# saves pictures of the O-PLS and O-PLS-DA dialogs, the OPLS S-plot and the
# OPLS-DA scores as build/opls-dialog.png, oplsda-dialog.png, opls-splot.png
# and oplsda-scores.png (or into the folder given as the first argument).
# Runs under a virtual X server; not part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out=$(realpath -m "${1:-$BUILD_DIR}")
fixture=$(realpath -m "$BUILD_DIR/opls-model.vlt")
data=$(realpath tests/data/pls)
nice ninja -C "$BUILD_DIR" -j3 opls_model_shot >/dev/null
cd "$BUILD_DIR/bin"
xvfb-run -a -s "-screen 0 1400x1000x24" ./opls_model_shot "$out" "$fixture" "$data"
