#!/bin/sh
# Soak test: the monkey's seeded random games on the headless runner, as many events as asked,
# in games of at most 100 000 events (seeds FIRST_SEED, FIRST_SEED + 1, ...), each checked at
# every dump. Prints each game's line and the totals; exit status 1 when any game had a fault.
#
#   bench/soak.sh [EVENTS] [FIRST_SEED] [BUILD]    (1 000 000 events, seed 1, build-test)
#
# The sanitizer build (build-test) also catches undefined behaviour and memory faults; any
# build with the desktop tools has the monkey.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
events=${1:-1000000}
seed=${2:-1}
build=${3:-$root/build-test}
monkey=$build/tools/monkey/dezevod-monkey
runner=$build/src/app/headless/dezevod-headless
if [ ! -x "$monkey" ] || [ ! -x "$runner" ]; then
    echo "no monkey or runner in $build (build the dezevod-monkey and dezevod-headless targets)" >&2
    exit 2
fi

per_game=100000
left=$events
games=0
faulty=0
hours=0
start=$(date +%s)
while [ "$left" -gt 0 ]; do
    n=$per_game
    [ "$left" -lt "$n" ] && n=$left
    if out=$("$monkey" --events "$n" --seed "$seed" --runner "$runner" --assets "$build/assets"); then
        verdict=clean
    else
        verdict=FAULTS
        faulty=$((faulty + 1))
        printf '%s\n' "$out" >&2
    fi
    h=$(printf '%s\n' "$out" | sed -n 's/.*events, \([0-9.]*\) hours.*/\1/p')
    hours=$(awk "BEGIN { print $hours + ${h:-0} }")
    echo "seed $seed: $n events, ${h:-?} game hours, $verdict"
    games=$((games + 1))
    seed=$((seed + 1))
    left=$((left - n))
done
seconds=$(($(date +%s) - start))
[ "$seconds" -gt 0 ] || seconds=1
echo "total: $events events in $games games, $hours hours of game time, ${seconds} s," \
    "$((events / seconds)) events/s, $faulty games with faults"
[ "$faulty" -eq 0 ]
