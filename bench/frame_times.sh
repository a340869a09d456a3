#!/bin/sh
# Event-thread time per frame (update and paint) of the desktop program replaying a scripted
# ten-minute game in its real window (Qt's offscreen platform, 2x), beside its floor in the same
# run: a minimal Qt window repainting a static picture at 60 Hz for a minute.
#
#   bench/frame_times.sh [BUILD_DIR] [SCRIPT]
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-rel}
script=${2:-$here/bench/qt/ten_minute_game.script}
. "$here/bench/window_bench.sh"
find_programs
export QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 SDL_AUDIODRIVER=dummy
documents=$(mktemp -d)
trap 'rm -rf "$documents"' EXIT

echo "== dezevod replaying $(basename "$script")"
"$program" --documents "$documents" --clock "$BENCH_CLOCK" --timing --replay "$script" 2>&1 >/dev/null |
    sed -n '/^frames /,$p'
echo "== floor: minimal window repainting at 60 Hz for 60 s"
"$floor" --frames 60 2>&1 | sed -n '/^frames /,$p'
