#!/usr/bin/env bash
# Sets up, builds and starts the game in its window, with the sharing web service beside it on
# this machine while the game runs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DDZ_TESTS=OFF -DDZ_BENCH=OFF >/dev/null
cmake --build "$root/build" --target dezevod dezevod-share -j "$(nproc)"

# The game posts to the build's web service host; when that is this machine, the service runs
# here, keeping what it receives between games.
host="$(sed -n 's/^DZ_WEB_SERVICE_HOST:STRING=//p' "$root/build/CMakeCache.txt")"
share_pid=""
if [[ "$host" =~ ^http://(127\.[0-9.]+|localhost):([0-9]+)/?$ ]]; then
  address="${BASH_REMATCH[1]}"
  [ "$address" = localhost ] && address=127.0.0.1
  data="${XDG_DATA_HOME:-$HOME/.local/share}/dezevod-share"
  "$root/build/tools/share/dezevod-share" --listen "$address:${BASH_REMATCH[2]}" --data "$data" \
    >"$root/build/dezevod-share.log" 2>&1 &
  share_pid=$!
  trap 'kill "$share_pid" 2>/dev/null; wait "$share_pid" 2>/dev/null || true' EXIT
  sleep 0.3
  if kill -0 "$share_pid" 2>/dev/null; then
    echo "sharing service: gallery at $host/ (log: build/dezevod-share.log)"
  else
    echo "sharing service did not start (see build/dezevod-share.log); is another one running?"
  fi
fi
"$root/build/src/app/desktop/dezevod" "$@"
