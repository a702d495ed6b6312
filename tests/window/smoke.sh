#!/bin/sh
# Runs the game in a real window on the display xvfb-run gives, looks at the window
# from outside, closes it, and expects the game to end with 0.
# usage: smoke.sh VELMORA X11_PROBE OUT_DIR [question]
# With "question" the game starts as a player starts it, without --window-size and with
# no locale set at all: the start-up question must appear with its text and buttons, and
# its right-hand button ("no") must give the 800 x 450 window.
set -u
velmora=$1
probe=$2
out=$3
mode=${4:-}
mkdir -p "$out/saves"
# A private save folder: the test must never touch the player's own saves.
export XDG_DATA_HOME="$out/saves"
if [ "$mode" = question ]; then
  env -u LANG -u LC_ALL -u LC_CTYPE -u LC_MESSAGES "$velmora" > "$out/velmora.log" 2>&1 &
  width=800 height=450
else
  "$velmora" --window-size large > "$out/velmora.log" 2>&1 &
  width=1280 height=720
fi
game=$!
fail() {
  # End the game here rather than wait for it (a question nobody answers waits for ever).
  kill "$game" 2>/dev/null
  wait "$game" 2>/dev/null
  echo "smoke: $1" >&2
  cat "$out/velmora.log" >&2
  exit 1
}
if [ "$mode" = question ]; then
  "$probe" --press-button 1 "ウインドウサイズ選択" "$out/question.png" ||
    fail "the start-up question did not appear, or took no answer"
fi
"$probe" "VelmoraJRPG Ver1.14" "$width" "$height" "$out/window.png" || fail "the probe failed"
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
if grep -q "cannot be shown" "$out/velmora.log"; then
  cat "$out/velmora.log" >&2
  exit 1
fi
echo "smoke: game $game_rc (screenshots in $out)"
[ "$game_rc" -eq 0 ]
