#!/bin/sh
# usage: smoke.sh window|headless DIGGER SCREENSHOT DATA_DIR [FLAG...]
# Runs the game for 30 frames (in a window on a virtual X server, or headless) and checks
# that it exits cleanly, writes its screenshot and saves the player's settings. Further
# flags go to the game.
mode="$1"
digger="$2"
shot="$3"
data="$4"
shift 4
rm -f "$shot"
rm -rf "$data"
if [ "$mode" = window ]; then
  if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "SKIPPED: xvfb-run is not installed (Debian package xvfb); the window smoke test needs it"
    exit 77
  fi
  # The OpenGL driver (Mesa) and the D-Bus client that SDL's video start-up loads keep
  # allocations for the life of the process, and the driver is unloaded before the leak
  # report, so they cannot be suppressed by name. Leak checking of the game's own code is
  # done by the headless run and the other tests.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$digger" --frames 30 --screenshot "$shot" --data-dir "$data" "$@"
else
  "$digger" --headless --frames 30 --screenshot "$shot" --data-dir "$data" "$@"
fi
status=$?
if [ "$status" -ne 0 ]; then
  echo "FAILED: digger exited with status $status"
  exit 1
fi
if [ ! -s "$shot" ]; then
  echo "FAILED: no screenshot at $shot"
  exit 1
fi
if [ ! -f "$data/settings.json" ]; then
  echo "FAILED: the settings were not saved to $data/settings.json"
  exit 1
fi
echo "OK: $shot"
