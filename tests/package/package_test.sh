#!/usr/bin/env bash
# package_test.sh BUILD_DIR LSAN_SUPPRESSIONS
# Builds the .deb of BUILD_DIR, checks its control data and files, validates
# its desktop entry and metainfo, then unpacks it (no system-wide install),
# makes the tree read-only and runs the program headless from an unrelated
# working folder with a fresh HOME: the player's files must land in the XDG
# folders and nothing in the tree may change.
set -euo pipefail
build=$1
suppressions=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-package-XXXXXX")
cleanup() { chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" > "$work/cpack.log" ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/pkg/vantrel_*.deb)

# The dependencies are the runtime libraries the programs link.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libmikmod3 libc6; do
  [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "section"

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for expected in ./usr/bin/vantrel ./usr/lib/vantrel/libOMEGA_GL.so ./usr/lib/vantrel/libOMEGA_DX.so \
  ./usr/share/vantrel/settings.ini ./usr/share/vantrel/Data/LEVELS/level22.lem \
  ./usr/share/vantrel/Data/LEVELS/Radivezad.map ./usr/share/vantrel/Data/GFX/icon.png \
  ./usr/share/applications/org.vantrel.Vantrel.desktop \
  ./usr/share/metainfo/org.vantrel.Vantrel.metainfo.xml ./usr/share/man/man6/vantrel.6.gz; do
  grep -qxF "$expected" <<< "$files" || fail "missing $expected"
done
for size in 16 22 24 32 48 64 128 256; do
  grep -qxF "./usr/share/icons/hicolor/${size}x${size}/apps/vantrel.png" <<< "$files" ||
    fail "missing the ${size}px icon"
done
! grep -qiE '/(PLAYERS|HIGHSCORE)(/|$)' <<< "$files" || fail "the package ships player or record folders"
! grep -vE '^\./(usr/.*)?$' <<< "$files" || fail "files outside /usr"

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/org.vantrel.Vantrel.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.vantrel.Vantrel.metainfo.xml" > /dev/null
gzip -t "$root/usr/share/man/man6/vantrel.6.gz"
identify -format '%wx%h' "$root/usr/share/icons/hicolor/48x48/apps/vantrel.png" | grep -qx 48x48 ||
  fail "the 48px icon is not 48 x 48"

"$root/usr/bin/vantrel" --version | grep -qx "vantrel [0-9.]*" || fail "--version"

# A first start: a new player Ann, then the window closes.
chmod -R a-w "$root"
touch "$work/before"
elsewhere="$work/elsewhere"
mkdir -p "$elsewhere" "$work/home"
printf '%s\n' 'tick 10' 'text "Ann"' 'tick 10' 'key press 13' 'tick 10' 'shot first.png' 'close' \
  > "$elsewhere/script.txt"
(cd "$elsewhere" && env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u DISPLAY -u WAYLAND_DISPLAY \
  HOME="$work/home" OMEGA_SCRIPT=script.txt LSAN_OPTIONS="suppressions=$suppressions" \
  timeout 120 "$root/usr/bin/vantrel" > "$work/run.log" 2>&1) ||
  { cat "$work/run.log"; fail "the installed program did not end cleanly"; }

[[ -s $elsewhere/first.png ]] || fail "no shot in the working folder"
data="$work/home/.local/share/vantrel"
[[ -s $data/PLAYERS/Ann.dat && -s $data/PLAYERS/Last.dat ]] || fail "no player under $data"
[[ -d $data/HIGHSCORE ]] || fail "no record folder"
cmp "$work/home/.config/vantrel/settings.ini" "$root/usr/share/vantrel/settings.ini" ||
  fail "the user's settings are not the shipped defaults"
changed=$(find "$root" -newer "$work/before")
[[ -z $changed ]] || fail "the installed tree changed: $changed"
echo "package $(basename "$deb"): $(wc -l <<< "$files") entries, $(du -k "$deb" | cut -f1) KiB"
