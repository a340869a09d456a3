#!/bin/sh
# Launch to first frame of the desktop program (a first start, in a real window under Xvfb at
# 2x) beside a minimal Qt window, 7 runs of each interleaved, timed from the launch until the
# program reports its first frame painted; medians and their ratio.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-rel}
runs=${2:-7}
. "$here/bench/window_bench.sh"
find_programs
under_xvfb "$0" "$build" "$runs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/lines"

# launch COMMAND...: prints the ms from the launch to its "first frame" line, then ends it.
launch() {
    start=$(date +%s%N)
    "$@" 2>"$work/lines" >/dev/null &
    pid=$!
    while IFS= read -r line; do
        case "$line" in
            "first frame"*)
                end=$(date +%s%N)
                break
                ;;
        esac
    done <"$work/lines"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo $(((end - start) / 1000))
}
median() {
    tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

game="" floors=""
for i in $(seq "$runs"); do
    rm -rf "$work/documents"
    game="$game $(launch "$program" --timing --documents "$work/documents")"
    floors="$floors $(launch "$floor")"
done
g=$(echo "$game" | median)
f=$(echo "$floors" | median)
echo "launch to first frame, $runs runs each, interleaved (microseconds):"
echo "  dezevod: $game"
echo "  floor:   $floors"
awk -v g="$g" -v f="$f" 'BEGIN {
    printf "medians: dezevod %.1f ms, minimal Qt window %.1f ms, ratio %.2fx (bar 1.3x: %s)\n",
        g / 1000, f / 1000, g / f, g / f <= 1.3 ? "held" : "missed"
}'
