#!/usr/bin/env bash
# Set-up and start: installs the dependencies, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
# The program runs from its own folder, where it finds the pictures it shows
# behind its windows; paths given on the command line are made absolute first.
args=()
for arg in "$@"; do
  if [ -e "$arg" ]; then args+=("$(realpath "$arg")"); else args+=("$arg"); fi
done
cd "${BUILD_DIR:-build}/bin"
exec ./VeltraneQT "${args[@]}"
