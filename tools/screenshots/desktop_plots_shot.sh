#!/usr/bin/env bash
# Plots of 5000 x 2000 spectra made on a desktop as a user makes them: for
# each table of the project desktop_plots_shot writes (smooth bands with
# noise, uniform random values) and each of Line, Scatter and Area, the
# program started anew on one core under a window manager, the plot made
# with real clicks (desktop_plots_shot.cpp). Prints what each run saw after
# the click on OK and saves the screen at 0.3, 1, 3 and 8 s as
# desktop-plot-TABLE-KIND-Ts.png in OUTDIR. scripts/screenshot.sh runs it
# from the program's folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(realpath -m "${1:-.}")
data=${2:-.}
status=0
for table in Bands Random; do
  for kind in Scatter Line Area; do
    bash "$here/../../scripts/desktop.sh" --here \
      taskset -c 0 ./desktop_plots_shot "$out" "$data" "$table" "$kind" || status=1
  done
done
exit $status
