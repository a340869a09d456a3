#!/bin/sh
# Runs one libFuzzer target of the fuzz build for as long as asked, on a corpus of its own that
# starts from the target's seeds and grows with what it finds (BUILD/fuzz-corpus/TARGET, apart
# from the one the test command runs on), with the target's dictionary; then prints executions
# per second, coverage and findings. The game-playing targets read $DZ_ASSETS, or the asset tree
# named at configure time.
#
#   bench/fuzz.sh TARGET [SECONDS] [BUILD]      (60 seconds, build-fuzz by default)
#
# Findings (crash-*, leak-*, timeout-*, oom-*) are kept in BUILD/fuzz-findings/TARGET; the exit
# status is 1 when there are any.
set -eu

if [ $# -lt 1 ]; then
    echo "usage: bench/fuzz.sh TARGET [SECONDS] [BUILD]" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
target=$1
seconds=${2:-60}
build=${3:-$root/build-fuzz}

program=$(find "$build/tests/fuzz" -type f -name "$target" -perm -u+x 2>/dev/null | head -n 1)
if [ -z "$program" ]; then
    echo "no fuzz target $target under $build/tests/fuzz (configure with -DDZ_FUZZ=ON and build)" >&2
    exit 2
fi
# The build wrote where the target's seeds and dictionary are.
manifest=$(dirname "$program")/$target.fuzz
if [ ! -f "$manifest" ]; then
    echo "no $manifest: reconfigure $build" >&2
    exit 2
fi
seeds=$(sed -n 's/^seeds=//p' "$manifest")
dict=$(sed -n 's/^dict=//p' "$manifest")
findings=$build/fuzz-findings/$target
corpus=$build/fuzz-corpus/$target
if [ ! -d "$corpus" ]; then
    mkdir -p "$corpus"
    cp "$seeds"/* "$corpus"/ 2>/dev/null || true
fi
mkdir -p "$findings"
log=$findings/run.log

set -- -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$findings/"
if [ -n "$dict" ]; then
    set -- "$@" -dict="$dict"
fi
status=0
"$program" "$@" "$corpus" >"$log" 2>&1 || status=$?

stat() { sed -n "s/^stat::$1: *//p" "$log" | tail -n 1; }
last=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
cov=$(printf '%s\n' "$last" | sed -n 's/.*cov: \([0-9]*\).*/\1/p')
ft=$(printf '%s\n' "$last" | sed -n 's/.* ft: \([0-9]*\).*/\1/p')
size=$(printf '%s\n' "$last" | sed -n 's/.*corp: \([0-9]*\/[^ ]*\).*/\1/p')
found=$(find "$findings" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o \
    -name 'timeout-*' -o -name 'oom-*' \) | sort)

echo "target:               $target"
echo "seconds:              $seconds"
echo "executions:           $(stat number_of_executed_units)"
echo "executions/second:    $(stat average_exec_per_sec)"
echo "coverage (edges):     ${cov:-?}"
echo "features:             ${ft:-?}"
echo "corpus (inputs/size): ${size:-?} in $corpus"
echo "new inputs:           $(stat new_units_added)"
echo "peak memory (MB):     $(stat peak_rss_mb)"
if [ -n "$found" ]; then
    echo "findings:"
    printf '  %s\n' $found
    echo "log: $log"
    exit 1
fi
if [ "$status" -ne 0 ]; then
    echo "the fuzzer ended with status $status; log: $log"
    exit 1
fi
echo "findings:             none"
