#!/usr/bin/env bash
# The Release game in a real window on an X server of its own (Xvfb, so GL,
# if asked for, is Mesa's on the processor), beside plain SDL2 drawing the
# same frames in the same kind of window in the same run. Prints a table of
# CPU (percent of one core), frames drawn per second and peak RSS on the main
# menu (still, then with the pointer going round) and in level 1, the
# start-up to the first main-menu frame (headless, as the driver runs it) and
# the time from the quit question's Yes to the end. The game draws a frame
# only where it changed, and sends none when nothing did; plain SDL2 draws
# every frame whole. Figures, not a test: they move with the machine's load.
#
#   scripts/bench-window.sh [BUILD_DIR] [SECONDS] [WIDTHxHEIGHT]
#
# (default build/release, 5, 1024x768). Another size is one the options
# offer (640x480, 800x600, 1280x1024): the game's window has that size and
# the virtual screen is scaled into it; plain SDL2 still draws 1024 x 768.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/release}")
seconds=${2:-5}
size=${3:-1024x768}
width=${size%x*} height=${size#*x}
probe=$build/omega/bench/libpresent_probe.so
replay=$build/omega/bench/frame_replay
for needed in "$build/game/vantrel" "$probe" "$replay"; do
  [ -e "$needed" ] || { echo "missing $needed: cmake --build $build" >&2; exit 1; }
done
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "needs $tool (scripts/install-deps.sh)" >&2; exit 1; }
done

work=$(mktemp -d /tmp/vantrel-bench-XXXXXX)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp -r "$build/game" "$work/game"
printf 'Bench' > "$work/game/Data/PLAYERS/Last.dat"
sed -i "s/^Width=.*/Width=$width/; s/^Height=.*/Height=$height/" "$work/game/settings.ini"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}  # the synthesizer plays as with a sound card

Xvfb -displayfd 3 -screen 0 $((width + 256))x$((height + 256))x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
frames() { wc -l < "$1" 2>/dev/null || echo 0; }

# measure PID PROBE_FILE: "cpu% fps" over $seconds
measure() {
  local pid=$1 file=$2 hz t0 t1 f0 f1
  hz=$(getconf CLK_TCK)
  t0=$(ticks "$pid"); f0=$(frames "$file")
  sleep "$seconds"
  t1=$(ticks "$pid"); f1=$(frames "$file")
  awk -v dt=$((t1 - t0)) -v df=$((f1 - f0)) -v s="$seconds" -v hz="$hz" \
    'BEGIN { printf "%.0f %.1f", dt * 100 / hz / s, df / s }'
}
peak_rss() { awk '/VmHWM/ {printf "%.0f", $2 / 1024}' "/proc/$1/status"; }

# The screen positions of virtual-screen points: the window is centred, the
# virtual screen letterboxed in it.
read -r view_x view_y view_w view_h <<<"$(awk -v w="$width" -v h="$height" 'BEGIN {
  if (w * 3 > h * 4) { vw = int(1024 * h / 768); printf "%d 0 %d %d", (w - vw) / 2, vw, h }
  else { vh = int(768 * w / 1024); printf "0 %d %d %d", (h - vh) / 2, w, vh } }')"
at_x() { echo $((128 + view_x + $1 * view_w / 1024)); }
at_y() { echo $((128 + view_y + $1 * view_h / 768)); }
click() { xdotool mousemove "$(at_x "$1")" "$(at_y "$2")" sleep 0.3 click 1; }

# The pointer going round over the menu's buttons, a step every 16 ms.
circle() {
  local steps=$((seconds * 60 + 120))
  # shellcheck disable=SC2046
  exec xdotool $(awk -v n="$steps" -v x="$((128 + view_x))" -v y="$((128 + view_y))" \
    -v sx="$view_w" -v sy="$view_h" 'BEGIN { for (i = 0; i < n; i++)
    printf "mousemove %d %d sleep 0.016 ", x + (400 + 220 * cos(i / 25)) * sx / 1024,
      y + (560 + 130 * sin(i / 25)) * sy / 768 }')
}

# ---- traces of one main-menu frame and one level-1 frame (headless) ----
(cd "$work/game" && cat > menu.txt <<S
tick 40
trace $work/menu.trace
tick
S
cat > play.txt <<S
tick 40
mouse move 288 448
tick 15
mouse click left
tick 40
mouse move 896 728
tick 15
mouse click left
tick 200
trace $work/play.trace
tick
S
OMEGA_SCRIPT=menu.txt ./vantrel >/dev/null 2>&1; OMEGA_SCRIPT=play.txt ./vantrel >/dev/null 2>&1)
for scene in menu play; do grep -vE '^(tick|frame) ' "$work/$scene.trace" > "$work/$scene.frame"; done

# ---- start-up: exec to the first main-menu frame (the second presented) ----
startups=()
for _ in 1 2 3 4 5; do
  rm -f "$work/start.probe"
  start=$(date +%s.%N)
  (cd "$work/game" && printf 'tick 1\n' > one.txt &&
    OMEGA_SCRIPT=one.txt PRESENT_PROBE="$work/start.probe" LD_PRELOAD="$probe" ./vantrel >/dev/null 2>&1)
  startups+=("$(awk -v s="$start" '$1 == 2 {printf "%.0f", ($2 - s) * 1000}' "$work/start.probe")")
done
startup=$(printf '%s\n' "${startups[@]}" | sort -n | sed -n 3p)

# ---- the game in a real window: main menu, level 1, quit ----
(cd "$work/game" && PRESENT_PROBE="$work/game.probe" LD_PRELOAD="$probe" ./vantrel >/dev/null 2>&1) &
sleep 0.5
game=$(pgrep -n -P $! vantrel || true)
[ -n "$game" ] || { echo "the game did not start" >&2; exit 1; }
sleep 3
read -r menu_cpu menu_fps <<<"$(measure "$game" "$work/game.probe")"
circle & mover=$!
sleep 0.5
read -r moving_cpu moving_fps <<<"$(measure "$game" "$work/game.probe")"
kill "$mover" 2>/dev/null || true
wait "$mover" 2>/dev/null || true
click 288 448; sleep 1; click 896 728; sleep 4
read -r play_cpu play_fps <<<"$(measure "$game" "$work/game.probe")"
rss=$(peak_rss "$game")
click 88 546; sleep 1                                 # the play screen's Menu button
click 388 464; sleep 1                                # Yes: back to the main menu
click 288 704; sleep 1                                # Exit
xdotool mousemove "$(at_x 388)" "$(at_y 464)"; sleep 0.3
quit_start=$(date +%s%N)
xdotool click 1                                       # Yes
for _ in $(seq 2000); do kill -0 "$game" 2>/dev/null || break; sleep 0.005; done
quit_ms=$((($(date +%s%N) - quit_start) / 1000000))
kill -0 "$game" 2>/dev/null && { kill "$game"; quit_ms="(did not end)"; }

# ---- plain SDL2 drawing the same frames ----
plain() {
  PRESENT_PROBE="$work/$1.replay.probe" LD_PRELOAD="$probe" \
    "$replay" "$work/game" "$work/$1.frame" $((seconds + 2)) &
  local pid=$!
  sleep 1.5
  echo "$(measure "$pid" "$work/$1.replay.probe") $(peak_rss "$pid")"
  wait "$pid"
}
read -r plain_menu_cpu plain_menu_fps plain_menu_rss <<<"$(plain menu)"
read -r plain_play_cpu plain_play_fps plain_play_rss <<<"$(plain play)"

printf '\n%-38s %10s %14s\n' "real window, Xvfb, $width x $height" "game" "plain SDL2"
printf '%-38s %9s%% %13s%%\n' "CPU, main menu (one core = 100)" "$menu_cpu" "$plain_menu_cpu"
printf '%-38s %9s%% %13s%%\n' "CPU, main menu, pointer moving" "$moving_cpu" "$plain_menu_cpu"
printf '%-38s %9s%% %13s%%\n' "CPU, level 1" "$play_cpu" "$plain_play_cpu"
printf '%-38s %10s %14s\n' "frames drawn per second, main menu" "$menu_fps" "$plain_menu_fps"
printf '%-38s %10s %14s\n' "  the same, pointer moving" "$moving_fps" "$plain_menu_fps"
printf '%-38s %10s %14s\n' "frames drawn per second, level 1" "$play_fps" "$plain_play_fps"
printf '%-38s %7s MB %11s MB\n' "peak RSS" "$rss" "$plain_play_rss"
printf '%-38s %7s ms\n' "start-up to first menu frame" "$startup"
printf '%-38s %7s ms\n' "quit: Yes to the process end" "$quit_ms"
printf 'load average: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
