#!/usr/bin/env bash
# Clusters 24 samples in three groups, opens their dendrogram window cut into
# three classes with the classify dialog beside it, and saves a picture as
# build/hca-dendrogram.png (or the path given as the first argument). Runs
# under a virtual X server; not part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out=$(realpath -m "${1:-$BUILD_DIR/hca-dendrogram.png}")
nice ninja -C "$BUILD_DIR" -j3 hca_dendrogram_shot >/dev/null
cd "$BUILD_DIR/bin"
xvfb-run -a -s "-screen 0 1400x900x24" ./hca_dendrogram_shot "$out"
