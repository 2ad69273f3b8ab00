#!/usr/bin/env bash
# Opens the main window with the demo sets, saves the first one as a node file
# (build/demo-node.vlt), and saves pictures of the node search dialog (opened
# from the tree's context menu, with a search typed) and of the node import
# dialog (opened from the ribbon's "Import Node" on that file) as
# build/search-node.png and build/import-node.png (or the two paths given).
# Runs under a virtual X server; not part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
search=$(realpath -m "${1:-$BUILD_DIR/search-node.png}")
import=$(realpath -m "${2:-$BUILD_DIR/import-node.png}")
fixture=$(realpath -m "$BUILD_DIR/demo-node.vlt")
nice ninja -C "$BUILD_DIR" -j3 tree_commands_shot >/dev/null
cd "$BUILD_DIR/bin"
xvfb-run -a -s "-screen 0 1400x900x24" ./tree_commands_shot "$search" "$import" "$fixture"
