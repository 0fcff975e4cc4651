# Sourced by ./run and ./test: a private Wine prefix inside the build folder, a headless X
# display when there is none, and one warm wineserver for the whole run.
#   tw_wine_up <build-dir>    prepares everything and exports WINEPREFIX, DISPLAY, WINEDEBUG
#   tw_wine_down              stops the wineserver and the Xvfb started here

tw_wine_up() {
  TW_BUILD_DIR=$1
  export TW_BUILD_DIR
  export WINEPREFIX="$TW_BUILD_DIR/wineprefix"
  export WINEARCH=win32
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  mkdir -p "$TW_BUILD_DIR"

  TW_XVFB_PID=
  if [ -z "${DISPLAY:-}" ] || [ "${TW_FORCE_XVFB:-}" = 1 ]; then
    local n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    TW_XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  fi
  echo "$DISPLAY" > "$TW_BUILD_DIR/xvfb-display"

  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "== initialising the Wine prefix $WINEPREFIX (once)"
    wineboot -i >/dev/null 2>&1
    wineserver -w
    # No window manager under Xvfb: Wine draws the frames itself.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    wineserver -w
  fi
  # Warm the server: otherwise every test waits for lingering helpers that hold the pipes.
  wineserver -p
  wine cmd /c exit >/dev/null 2>&1 || true
}

tw_wine_down() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "${TW_XVFB_PID:-}" ]; then
    kill "$TW_XVFB_PID" 2>/dev/null || true
    wait "$TW_XVFB_PID" 2>/dev/null || true
  fi
}
