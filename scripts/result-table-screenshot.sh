#!/usr/bin/env bash
# Shows a read-only result table of two data sets (calibration and predicted
# scores, one colour each) and saves a picture as build/result-table.png (or
# the path given as the first argument). Runs under a virtual X server; not
# part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out=$(realpath -m "${1:-$BUILD_DIR/result-table.png}")
nice ninja -C "$BUILD_DIR" -j3 result_table_shot >/dev/null
cd "$BUILD_DIR/bin"
xvfb-run -a -s "-screen 0 1400x900x24" ./result_table_shot "$out"
