#!/usr/bin/env bash
# Runs a command on a desktop of its own: a virtual X server with a window
# manager (openbox), which places, raises and activates windows as a user's
# desktop does, where Qt's offscreen platform and a bare X server do nothing.
#
#   scripts/desktop.sh [--screen WxHxD] COMMAND...   a new server for the command
#   scripts/desktop.sh --here COMMAND...             the window manager on $DISPLAY
#
# The command starts once the window manager manages the screen, so that its
# first window is managed as any later one; it finds VELTRANE_DESKTOP=1 in its
# environment. The script's exit status is the command's; the server and the
# window manager end with it.
set -euo pipefail
screen=1400x900x24
here=0
while [ $# -gt 0 ]; do
  case $1 in
    --screen) screen=$2; shift 2 ;;
    --here) here=1; shift ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: $0 [--screen WxHxD | --here] COMMAND..." >&2
  exit 2
fi

tmp=$(mktemp -d)
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap finish EXIT
trap 'exit 143' TERM INT

# Waits up to 20 s for a test to hold, while the process pid lives.
waitFor() {  # what pid test...
  local what=$1 pid=$2
  shift 2
  for _ in $(seq 400); do
    if "$@"; then return 0; fi
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "desktop.sh: the $what ended before it was up:" >&2
      cat "$tmp"/*.log >&2 || true
      exit 1
    fi
    sleep 0.05
  done
  echo "desktop.sh: the $what was not up after 20 s" >&2
  exit 1
}

if [ $here = 0 ]; then
  # The server takes a free display number itself and writes it once it
  # takes connections: runs side by side never race for a number. Only
  # clients with its cookie may connect.
  export XAUTHORITY=$tmp/auth
  : >"$XAUTHORITY"
  cookie=$(mcookie)
  xauth -q -f "$XAUTHORITY" add :0 . "$cookie"
  Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -screen 0 "$screen" +extension GLX \
    3>"$tmp/display" >"$tmp/server.log" 2>&1 &
  pids+=($!)
  waitFor "X server" "${pids[0]}" grep -q '^[0-9]' "$tmp/display"
  display=$(head -1 "$tmp/display")
  xauth -q -f "$XAUTHORITY" add ":$display" . "$cookie"
  export DISPLAY=:$display
fi

# Openbox's own configuration, whatever the user's holds; it names itself on
# the screen's root window once it manages the screen.
config=/etc/xdg/openbox/rc.xml
args=(--sm-disable)
[ -f "$config" ] && args+=(--config-file "$config")
openbox "${args[@]}" >"$tmp/wm.log" 2>&1 &
wm=$!
pids=("$wm" "${pids[@]}")
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
waitFor "window manager" "$wm" managed

# Qt wants a folder of the user's own for its runtime files.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  mkdir -m 700 "$tmp/runtime"
  export XDG_RUNTIME_DIR=$tmp/runtime
fi
status=0
VELTRANE_DESKTOP=1 "$@" || status=$?
exit $status
