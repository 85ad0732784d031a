#!/usr/bin/env bash
# Figures, not a test: renders the baked music and effects the way the game
# plays them and prints peak, RMS, the loudest 100 ms and K-weighted
# loudness, the music at 25/50/75/100 % music volume and the effects at
# 100 % sound volume (the move at 100 - 45 = 55): 75 and 100 are the volumes
# of the settings.ini the game ships with.
# Writes the renders and their spectrograms (sox) into <build>/audio_report.
#   scripts/measure-audio.sh [build folder, default build/release]
set -euo pipefail
build=${1:-build/release}
probe=$build/tools/audio_probe/audio_probe
sounds=$build/game/Data/SND
out=$build/audio_report
[ -x "$probe" ] || { echo "build $probe first (cmake --build $build --target audio_probe)"; exit 1; }
mkdir -p "$out"
export SDL_AUDIODRIVER=disk
menu_seconds=69  # one pass of menu.mid

quiet() { "$@" 2>/dev/null; }
echo "== music (whole render; RMS is what the menu and level music are matched on)"
for volume in 25 50 75 100; do
  quiet "$probe" midi "$sounds/menu.mid" "$volume" "$menu_seconds" "$out/menu_$volume.wav"
  if [ "$volume" = 75 ]; then
    quiet "$probe" xm "$sounds/music.xm" "$volume" "$out/music_$volume.wav"
  else
    quiet "$probe" xm "$sounds/music.xm" "$volume" "$out/music_$volume.wav" | grep -v "^  "
  fi
done
echo "== effects at the shipped sound volume"
for effect in button button2 check scoreup score2x; do
  quiet "$probe" sound "$sounds/$effect.wav" 100 "$out/$effect.wav"
done
quiet "$probe" sound "$sounds/electro_move.wav" 55 "$out/electro_move.wav"

for wav in "$out"/*.wav; do
  sox "$wav" -n remix - spectrogram -o "${wav%.wav}.png" -t "$(basename "$wav")"
done
echo "renders and spectrograms in $out"
