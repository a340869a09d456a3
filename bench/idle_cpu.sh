#!/bin/sh
# Idle CPU use of the desktop program: starts dezevod without a display (Xvfb when xvfb-run is
# there and --xvfb is given, Qt's offscreen platform otherwise) with the silent audio driver,
# lets it settle, then reads its CPU ticks from /proc over a measuring window and prints the
# share of one core it used.
#
#   bench/idle_cpu.sh [--xvfb] [PATH/TO/dezevod] [SECONDS]
set -eu

use_xvfb=0
if [ "${1:-}" = "--xvfb" ]; then
    use_xvfb=1
    shift
fi
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build-qt/src/app/desktop/dezevod}
seconds=${2:-10}
settle=3

if [ ! -x "$program" ]; then
    echo "no program at $program (build the dezevod target or pass its path)" >&2
    exit 2
fi
documents=$(mktemp -d)
pid=""
launcher=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "$launcher" ] && wait "$launcher" 2>/dev/null || true
    [ -n "$pid" ] && wait "$pid" 2>/dev/null || true
    rm -rf "$documents"
}
trap cleanup EXIT

export SDL_AUDIODRIVER=dummy
if [ "$use_xvfb" = 1 ] && command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a "$program" --documents "$documents" >/dev/null 2>&1 &
    launcher=$!
    # xvfb-run starts the server and the program as its children.
    pid=""
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        sleep 0.5
        pid=$(pgrep -P "$launcher" -x "$(basename "$program")" | head -n1 || true)
        [ -n "$pid" ] && break
    done
    if [ -z "$pid" ]; then
        echo "dezevod did not start under xvfb-run" >&2
        exit 1
    fi
else
    QT_QPA_PLATFORM=offscreen "$program" --documents "$documents" >/dev/null 2>&1 &
    pid=$!
fi

sleep "$settle"
ticks() {
    # utime and stime: fields 14 and 15, counted after the command name in parentheses.
    sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}
if [ ! -r "/proc/$pid/stat" ]; then
    echo "dezevod ended during start-up" >&2
    exit 1
fi
hz=$(getconf CLK_TCK)
before=$(ticks "$pid")
sleep "$seconds"
after=$(ticks "$pid")
awk -v b="$before" -v a="$after" -v hz="$hz" -v s="$seconds" 'BEGIN {
    cpu = (a - b) / hz
    printf "idle CPU over %d s: %.2f s of CPU, %.1f%% of one core\n", s, cpu, 100 * cpu / s
}'
