#!/usr/bin/env bash
# Sets up, builds and starts the game in its window.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DDZ_TESTS=OFF -DDZ_BENCH=OFF >/dev/null
cmake --build "$root/build" --target dezevod -j "$(nproc)"
exec "$root/build/src/app/desktop/dezevod" "$@"
