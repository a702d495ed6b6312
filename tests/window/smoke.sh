#!/bin/sh
# Runs the game in a real window on the display xvfb-run gives, looks at the window
# from outside, closes it, and expects the game to end with 0.
# usage: smoke.sh VELMORA X11_PROBE OUT_DIR
set -u
velmora=$1
probe=$2
out=$3
mkdir -p "$out/saves"
# A private save folder: the test must never touch the player's own saves.
export XDG_DATA_HOME="$out/saves"
"$velmora" --window-size large > "$out/velmora.log" 2>&1 &
game=$!
"$probe" "VelmoraJRPG Ver1.14" 1280 720 "$out/window.png"
probe_rc=$?
if [ "$probe_rc" -ne 0 ]; then
  # The probe could not close the window: end the game here rather than wait for it.
  kill "$game" 2>/dev/null
  wait "$game" 2>/dev/null
  echo "smoke: the probe failed ($probe_rc)" >&2
  cat "$out/velmora.log" >&2
  exit 1
fi
# The game must notice the close; the start-up loading runs inside one frame without
# handling window messages, and on a busy machine that frame can take a while.
for i in $(seq 1 1200); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game" 2>/dev/null; then
  echo "smoke: the game did not end within 120 s of its window being closed" >&2
  kill "$game"
  exit 1
fi
wait "$game"
game_rc=$?
echo "smoke: probe $probe_rc, game $game_rc (screenshot $out/window.png)"
[ "$probe_rc" -eq 0 ] && [ "$game_rc" -eq 0 ]
