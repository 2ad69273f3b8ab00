#!/usr/bin/env bash
# Starts the built program as a user does and saves pictures of the screen
# into OUTDIR (the first argument): screenshot-splash.png while the splash is
# up, screenshot.png once the main window shows, and screenshot-background.png
# after closing the start page, where the background shows. scripts/screenshot.sh
# runs it from the program's folder, where the program finds its pictures.
set -euo pipefail
out=$(realpath -m "${1:-.}")
./VeltraneQT & pid=$!
sleep "${VELTRANE_SPLASH_DELAY:-1.5}"
import -window root "$out/screenshot-splash.png"
sleep "${VELTRANE_SCREENSHOT_DELAY:-4}"
import -window root "$out/screenshot.png"
timeout 10 xdotool search --sync --onlyvisible --name Veltrane windowactivate --sync >/dev/null 2>&1 || true
xdotool key --clearmodifiers ctrl+w
sleep 1
import -window root "$out/screenshot-background.png"
kill "$pid"
echo "saved $out/screenshot-splash.png, $out/screenshot.png and $out/screenshot-background.png"
