# Shared by the benches that run the desktop program in a real window: sourced, not run.

# The wall clock the program starts at: a plain day in the morning, so that a figure does not
# change with the season (the Christmas snow falls over the whole background) or the hour (the
# meal, the night).
BENCH_CLOCK="2026-06-15 10:00"

# The desktop program and the minimal window of $build, in $program and $floor; stops with a
# message when either has not been built.
find_programs() {
    program=$build/src/app/desktop/dezevod
    floor=$build/bench/qt/qt_floor_window
    for p in "$program" "$floor"; do
        if [ ! -x "$p" ]; then
            echo "no program at $p (build dezevod and qt_floor_window in $build)" >&2
            exit 2
        fi
    done
}

# Runs the calling script again (its path and arguments given) under one X server for the whole
# run, then sets the 2x scale that the figures are taken at.
under_xvfb() {
    if [ -z "${DZ_BENCH_UNDER_XVFB:-}" ]; then
        if ! command -v xvfb-run >/dev/null 2>&1; then
            echo "xvfb-run is missing (scripts/setup.sh installs it)" >&2
            exit 2
        fi
        DZ_BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1600x1400x24" "$@"
    fi
    export QT_SCALE_FACTOR=2 SDL_AUDIODRIVER=dummy
}
