#!/bin/sh
# Idle CPU of the desktop program in a real window under Xvfb at 2x, beside its floors in the same
# run: a minimal Qt window that repaints a static picture at 60 Hz, one that repaints only when Qt
# asks, and one that repaints a box the size of the breathing game's average repaint as often as
# the game wakes in the room (28 times a second: his animations step 20 times a second, the
# room's on a grid of their own, 8 more): what Qt alone costs for that. Each runs alone for
# SECONDS after it settles; the share of one core it used (all its threads) is read from /proc.
# The program runs three times: on the start screen; in a new game (entered by a replayed script)
# from 10 s, while the screenshot button blinks and the first hint card shows; and in that game
# with the card closed, where he stands breathing in the room (the figure the bars hold it to;
# past 12 s of SECONDS the next card comes). The last run also reports the resident memory after
# 60 s in the game.
#
#   bench/idle_cpu.sh [BUILD_DIR] [SECONDS]
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-rel}
seconds=${2:-10}
. "$here/bench/window_bench.sh"
find_programs
under_xvfb "$0" "$build" "$seconds"

work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# New game from the very first start: New, the three intro pages, the notice's OK; then nothing.
# The game's first hint card comes 10 s into the game, at about 13 s.
cat >"$work/card.script" <<'EOF'
start
tap 250 445
wait 1600
tap 285 445
wait 100
tap 285 445
wait 100
tap 285 445
wait 900
tap 160 252
wait 100
tap 160 252
EOF
# The same game with that card closed (its OK) at about 16 s: he stands breathing in the room
# until the next card, 14 s later.
cp "$work/card.script" "$work/room.script"
echo "wait 600000" >>"$work/card.script"
printf 'wait 13500\ntap 70 254\nwait 600000\n' >>"$work/room.script"

ticks() {
    # utime and stime of the whole process: fields 14 and 15, after the name in parentheses.
    sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}
rss() {
    awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"
}
hz=$(getconf CLK_TCK)

# measure NAME SETTLE COMMAND...: prints the share of a core over the window and sets $share.
measure() {
    name=$1
    settle=$2
    shift 2
    "$@" >"$work/out" 2>&1 &
    pid=$!
    sleep "$settle"
    if [ ! -r "/proc/$pid/stat" ]; then
        echo "$name ended early:" >&2
        cat "$work/out" >&2
        exit 1
    fi
    before=$(ticks "$pid")
    sleep "$seconds"
    after=$(ticks "$pid")
    share=$(awk -v b="$before" -v a="$after" -v hz="$hz" -v s="$seconds" \
        'BEGIN { printf "%.2f", 100 * (a - b) / hz / s }')
    printf "%-44s %6s%% of a core\n" "$name" "$share"
}
stop() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
}

echo "idle CPU over $seconds s at 2x, each after it settles"
measure "floor: minimal window repainting at 60 Hz" 3 "$floor" --repaint-60
floor60=$share
floorMemory=$(rss "$pid")
stop
measure "floor: minimal window repainting on change" 3 "$floor"
stop
measure "floor: minimal window, a 90-point box 28/s" 3 "$floor" --repaint-box 28
floorBox=$share
stop
measure "dezevod: start screen" 4 "$program" --documents "$work/start" --clock "$BENCH_CLOCK"
start=$share
stop
measure "dezevod: game, screenshot blink, hint card" 10 "$program" --documents "$work/card" \
    --clock "$BENCH_CLOCK" --replay "$work/card.script"
stop
measure "dezevod: game, breathing in the room" 18 "$program" --documents "$work/room" \
    --clock "$BENCH_CLOCK" --replay "$work/room.script"
game=$share
# Resident memory after 60 s in the game (entered at about 3 s).
sleep $((63 - 18 - seconds))
memory=$(rss "$pid")
stop
echo "floor: resident memory of the minimal window: $floorMemory MB"
echo "dezevod: resident memory after 60 s in the game: $memory MB"
awk -v g="$game" -v f="$floor60" -v b="$floorBox" -v s="$start" -v m="$memory" 'BEGIN {
    printf "game / 60 Hz floor: %.2fx; game / box floor: %.2fx\n", g / f, g / b
    printf "bars: game <= 1%% and <= the 60 Hz floor: %s; start screen <= 2%%: %s; memory <= 60 MB: %s\n",
        (g <= 1 && g <= f) ? "held" : "missed", s <= 2 ? "held" : "missed", m <= 60 ? "held" : "missed"
}'
