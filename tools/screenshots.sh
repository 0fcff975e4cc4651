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
source tools/install-deps.sh
source tools/wine-env.sh
tw_install_deps
# The shots drive the windows with keystrokes.
command -v xdotool >/dev/null || { [ "$(id -u)" -ne 0 ] && sudo=sudo || sudo=; $sudo apt-get install -y -qq xdotool; }
TW_FORCE_XVFB=1 tw_wine_up "$root/$build" >/dev/null
trap tw_wine_down EXIT
mkdir -p "$out"
# The walk of a new user: no settings left from earlier runs.
wine reg delete "$settings" /f >/dev/null 2>&1 || true

# Starts Tarnwick with the given arguments and waits for its main window; sets $window.
# Without a window manager the window keeps the size the program gives it, so the size
# is set as the program's own saved placement: 900 x 620 at 40, 40, or maximised with
# TW_SHOT_MAXIMISED=1.
start_tarnwick() {
  local show=0000000001000000
  [ "${TW_SHOT_MAXIMISED:-}" = 1 ] && show=0200000003000000
  wine reg add "$settings\\Settings" /v Placement /t REG_BINARY \
    /d 2c000000${show}ffffffffffffffffffffffffffffffff2800000028000000ac03000094020000 /f >/dev/null 2>&1
  wine "$bin/Tarnwick.exe" "$@" >/dev/null 2>&1 &
  window=
  for _ in $(seq 150); do
    window=$(xdotool search --name '^Tarnwick v1\.9' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || { echo "Tarnwick did not show its window" >&2; return 1; }
  sleep "${TW_SHOT_DELAY:-3}"
}

# Saves the window (or what the screen shows in its place, for dialogs over it) as
# docs/screenshots/$1.png.
capture() {
  if [ "${2:-}" = screen ]; then
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$1.png"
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

# Prints the id of the first window whose title matches, waiting up to 10 seconds for it.
wait_for_window() {
  local found=
  for _ in $(seq 50); do
    found=$(xdotool search --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$found" ] && break
    sleep 0.2
  done
  echo "$found"
}

set_setting() {  # key value-name data
  wine reg add "$settings\\$1" /v "$2" /d "$3" /f >/dev/null 2>&1
}

shot_main_window() {
  start_tarnwick "$shell32"
  capture main-window
  stop_tarnwick
}

# Maximised: every pixel the window gains goes to the icons, the strip keeps its one row.
shot_main_window_maximised() {
  TW_SHOT_MAXIMISED=1 start_tarnwick "$shell32"
  capture main-window-maximised
  stop_tarnwick
}

# Opens Extract from Folder with Ctrl+F and scans the folder $1; sets $dialog (empty when the
# dialog did not open). The scan is over once the screen stops changing (the dialog shows
# the path as it goes).
scan_in_dialog() {
  xdotool windowfocus --sync "$window" key --window "$window" ctrl+f 2>/dev/null || true
  dialog=$(wait_for_window '^Extract icon from folder$')
  [ -n "$dialog" ] || return 0
  # The folder field has the keyboard focus as the dialog opens.
  xdotool type --delay 20 "$1"
  xdotool key Return
  local before= now= same=0
  for _ in $(seq 120); do
    sleep 1
    now=$(import -window root -crop 1000x720+20+20 +repage rgb:- | md5sum)
    if [ "$now" = "$before" ]; then same=$((same + 1)); else same=0; fi
    [ $same -ge 3 ] && break
    before=$now
  done
}

# The dialog over the main window after a scan of the test prefix's system folder.
shot_folder_dialog() {
  start_tarnwick
  local dialog
  scan_in_dialog 'C:\windows\system32'
  if [ -z "$dialog" ]; then
    echo "skipped folder_dialog: the dialog did not open"
    stop_tarnwick
    return 0
  fi
  capture folder-dialog screen
  xdotool key --window "$dialog" Escape 2>/dev/null || true
  stop_tarnwick
}

# The skin chosen as a user does, with the keyboard alone: Tools > Options..., the Select
# Skins page, "Disable Skin" unticked, the first skin of the list, Enter for OK.
shot_skin() {
  [ -n "$(ls "$bin/skins" 2>/dev/null)" ] || { echo "skipped skin: no skins beside the program"; return 0; }
  set_setting Config SkinName ""
  wine reg add "$settings\\Settings" /v LastOptionID /t REG_DWORD /d 250 /f >/dev/null 2>&1
  start_tarnwick "$shell32"
  xdotool windowfocus --sync "$window" key --window "$window" alt+t 2>/dev/null || true
  sleep 1
  xdotool key o
  local dialog
  dialog=$(wait_for_window '^Options$')
  if [ -z "$dialog" ]; then
    echo "skipped skin: the Options dialog did not open"
    stop_tarnwick
    return 0
  fi
  sleep 1
  # The tree has the focus; Tab goes into the page: "Disable Skin", then the list.
  xdotool key Tab space Tab Home Return
  sleep 3
  capture skin
  stop_tarnwick
  set_setting Config SkinName ""
}

# Finding among thousands: the test prefix's system folder scanned with Distinct Icons Only,
# a search and a size chosen (kept in the settings, as a user leaves them).
shot_find() {
  wine reg add "$settings\\Settings" /v DistinctIcons /t REG_DWORD /d 1 /f >/dev/null 2>&1
  wine reg add "$settings\\Settings" /v SizeFilter /t REG_DWORD /d 48 /f >/dev/null 2>&1
  set_setting Settings SearchText shell
  start_tarnwick
  local dialog
  scan_in_dialog 'C:\windows\system32'
  if [ -z "$dialog" ]; then
    echo "skipped find: the dialog did not open"
    stop_tarnwick
    return 0
  fi
  xdotool key --window "$dialog" Escape 2>/dev/null || true
  sleep 1
  xdotool key --window "$dialog" Escape 2>/dev/null || true
  sleep 2
  capture find
  stop_tarnwick
  wine reg delete "$settings\\Settings" /v DistinctIcons /f >/dev/null 2>&1 || true
  wine reg delete "$settings\\Settings" /v SizeFilter /f >/dev/null 2>&1 || true
  wine reg delete "$settings\\Settings" /v SearchText /f >/dev/null 2>&1 || true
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
[ ${#shots[@]} -eq 0 ] && shots=(main_window main_window_maximised folder_dialog find skin german crash_report)
for shot in "${shots[@]}"; do
  "shot_$shot"
done
