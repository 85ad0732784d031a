#!/usr/bin/env bash
# message_box_test.sh PROGRAM
# Copies the program alone into an empty folder, so that no engine library
# is found, and starts it on a private Xvfb display: the error must show as a
# window captioned "Error while loading OMEGA Engine" and on standard error;
# pressing Enter on the box ends the program with exit code 1. Run twice: with
# the server's usual fonts (SDL's own box) and with its built-in font only,
# where SDL's box cannot draw and xmessage's shows instead.
set -euo pipefail
program=$1
for tool in Xvfb xdotool xwininfo xmessage; do
  command -v "$tool" > /dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-box-XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir "$work/game"
cp "$program" "$work/game/vantrel"

# show_box_on LABEL XVFB_OPTIONS...
show_box_on() {
  local label=$1
  shift
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp "$@" 3> "$work/display" 2> "$work/xvfb.log" &
  pids+=($!)
  for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
  [[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work/display")"
  unset WAYLAND_DISPLAY

  (cd "$work/game" && exec ./vantrel > "$work/out.log" 2>&1) &
  local game=$!
  pids+=("$game")

  caption="Error while loading OMEGA Engine"
  # SDL names the box in UTF-8, which xdotool's search does not read; xwininfo does.
  local window=""
  for _ in $(seq 200); do
    window=$(xwininfo -root -tree | grep -F "\"$caption\"" | awk '{print $1}' | head -n1 || true)
    [[ -n $window ]] && break
    sleep 0.1
  done
  [[ -n $window ]] || fail "no window captioned '$caption'; the program said: $(cat "$work/out.log")"
  grep -qxF "$caption: Error" "$work/out.log" || fail "standard error: $(cat "$work/out.log")"
  kill -0 "$game" 2> /dev/null || fail "the program did not wait for the box"

  xdotool windowfocus --sync "$window"
  xdotool key Return
  for _ in $(seq 100); do kill -0 "$game" 2> /dev/null || break; sleep 0.1; done
  kill -0 "$game" 2> /dev/null && fail "the box did not close on Enter"
  local status=0
  wait "$game" || status=$?
  [[ $status -eq 1 ]] || fail "exit code $status, not 1"
  echo "$label: the box showed and closed; exit code 1"
}

show_box_on "usual fonts"
show_box_on "built-in font only" -fp built-ins
