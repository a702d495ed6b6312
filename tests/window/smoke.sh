#!/bin/sh
# Runs the game in a real window on the display xvfb-run gives, looks at the window
# from outside, closes it, and expects the game to end with 0.
# usage: smoke.sh VELMORA X11_PROBE OUT_DIR [question|nodata]
# Run with SDL_AUDIODRIVER=alsa on a machine with no sound card, it also shows that the
# sound library's complaints stay off the terminal.
# With "question" the game starts as a player starts it, without --window-size and with
# no locale set at all: the start-up question must appear with its text and buttons, and
# its right-hand button ("no") must give the 800 x 450 window.
# With "nodata" a copy of the game starts from a folder without its data: a box must say
# so, and once it is answered the game must end with status 4.
set -u
velmora=$1
probe=$2
out=$3
mode=${4:-}
mkdir -p "$out/saves"
# A private save folder: the test must never touch the player's own saves.
export XDG_DATA_HOME="$out/saves"
if [ "$mode" = nodata ]; then
  rm -rf "$out/game"
  mkdir -p "$out/game"
  cp "$velmora" "$out/game/velmora"
  "$out/game/velmora" --window-size large > "$out/velmora.log" 2>&1 &
  game=$!
  if ! "$probe" --press-button 0 "VelmoraJRPG: no game data" "$out/nodata.png"; then
    kill "$game" 2>/dev/null
    echo "smoke: no box said that the data is missing, or it took no answer" >&2
    cat "$out/velmora.log" >&2
    exit 1
  fi
  wait "$game"
  game_rc=$?
  cat "$out/velmora.log"
  grep -q "no game data in $out/game" "$out/game/Log.txt" || { echo "smoke: Log.txt does not say why" >&2; exit 1; }
  echo "smoke: game $game_rc (the box is in $out)"
  [ "$game_rc" -eq 4 ]
  exit
fi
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
# The sound library's complaints on a machine with no sound card go to Log.txt, not to
# the player's terminal.
if grep -q "^ALSA lib" "$out/velmora.log"; then
  echo "smoke: the sound library's lines reached the terminal" >&2
  cat "$out/velmora.log" >&2
  exit 1
fi
echo "smoke: game $game_rc (screenshots in $out)"
[ "$game_rc" -eq 0 ]
