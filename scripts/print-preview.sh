#!/usr/bin/env bash
# Saves a picture of the print preview of a matrix window as
# build/print-preview.png (or the path given as the first argument).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out=$(realpath -m "${1:-$BUILD_DIR/print-preview.png}")
cmake --build "$BUILD_DIR" --target print_preview_shot >/dev/null
cd "$BUILD_DIR/bin"
xvfb-run -a -s "-screen 0 1400x1100x24" ./print_preview_shot "$out"
