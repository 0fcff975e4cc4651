#!/usr/bin/env bash
# Takes the README's screenshots under a private Xvfb display and saves them as PNG files
# in docs/screenshots/. Needs a built Windows tree (./run or ./test builds it).
#   tools/screenshots.sh [SHOT...]     default: every shot below
# A shot is a function shot_<name>; add one to add a picture. Shots whose feature is not
# built yet (no skins\ or language\German.lng beside the program) are skipped.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=${TW_BUILD_ROOT:-build}
bin="$root/$build/win32/bin"
out="$root/docs/screenshots"
shell32='Z:\usr\lib\i386-linux-gnu\wine\i386-windows\shell32.dll'
settings='HKCU\Software\Vexmoor\Tarnwick'
source tools/wine-env.sh
TW_FORCE_XVFB=1 tw_wine_up "$root/$build" >/dev/null
trap tw_wine_down EXIT
mkdir -p "$out"

# Starts Tarnwick with the given arguments and waits for its main window; sets $window.
start_tarnwick() {
  wine "$bin/Tarnwick.exe" "$@" >/dev/null 2>&1 &
  window=
  for _ in $(seq 150); do
    window=$(xdotool search --name '^Tarnwick v1\.9' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || { echo "Tarnwick did not show its window" >&2; return 1; }
  xdotool windowsize "$window" 900 620 windowmove "$window" 40 40
  sleep "${TW_SHOT_DELAY:-3}"
}

# Saves the window (or the whole screen, for dialogs over it) as docs/screenshots/$1.png.
capture() {
  if [ "${2:-}" = screen ]; then
    import -window root -crop 1000x720+20+20 +repage "$out/$1.png"
  else
    import -window "$window" "$out/$1.png"
  fi
  echo "saved docs/screenshots/$1.png"
}

stop_tarnwick() {
  wine taskkill /im Tarnwick.exe >/dev/null 2>&1 || true
  # Gone with its window; the settings it writes on the way out follow right after.
  for _ in $(seq 50); do
    xdotool search --name '^Tarnwick v1\.9' >/dev/null 2>&1 || break
    sleep 0.2
  done
  sleep 1
}

set_setting() {  # key value-name data
  wine reg add "$settings\\$1" /v "$2" /d "$3" /f >/dev/null 2>&1
}

shot_main_window() {
  start_tarnwick "$shell32"
  capture main-window
  stop_tarnwick
}

shot_folder_dialog() {
  start_tarnwick
  xdotool windowfocus --sync "$window" key --window "$window" ctrl+f 2>/dev/null || true
  sleep 2
  if xdotool search --name 'Extract icon from folder' >/dev/null 2>&1; then
    capture folder-dialog screen
    xdotool key Escape 2>/dev/null || true
  else
    echo "skipped folder_dialog: the dialog did not open"
  fi
  stop_tarnwick
}

shot_skin() {
  local skin
  skin=$(ls "$bin/skins" 2>/dev/null | head -1 || true)
  [ -n "$skin" ] || { echo "skipped skin: no skins beside the program"; return 0; }
  set_setting Config SkinName "$skin"
  start_tarnwick "$shell32"
  capture skin
  stop_tarnwick
  set_setting Config SkinName ""
}

shot_german() {
  [ -f "$bin/language/German.lng" ] || { echo "skipped german: no language\\German.lng"; return 0; }
  set_setting Config Language German
  start_tarnwick "$shell32"
  capture german
  stop_tarnwick
  set_setting Config Language English
}

shot_crash_report() {
  TARNWICK_CRASH_TEST=write wine "$bin/Tarnwick.exe" >/dev/null 2>&1 &
  window=
  for _ in $(seq 150); do
    window=$(xdotool search --name '^Tarnwick crash report$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || { echo "skipped crash_report: the viewer did not open"; return 0; }
  sleep 1
  capture crash-report
  wine taskkill /im Faultpost.exe >/dev/null 2>&1 || true
  sleep 1
}

shots=("$@")
[ ${#shots[@]} -eq 0 ] && shots=(main_window folder_dialog skin german crash_report)
for shot in "${shots[@]}"; do
  "shot_$shot"
done
