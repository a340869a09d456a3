#!/usr/bin/env bash
# Sets up, builds and runs every test: unit, scenario and backend tests under AddressSanitizer
# and UndefinedBehaviorSanitizer, the same tests once more in the plain Release build that users
# run (a fault the sanitizers' allocator hides shows there), then short bounded runs of the fuzz
# targets.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
bash "$root/scripts/setup.sh"

export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
# The web view's browser engine has no GPU without a screen, and no sandbox as root.
QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu"
if [ "$(id -u)" -eq 0 ]; then
  QTWEBENGINE_CHROMIUM_FLAGS+=" --no-sandbox"
fi
export QTWEBENGINE_CHROMIUM_FLAGS
# -O1 with line tables only is what the sanitizers need for readable reports, and it compiles in
# half the time of -O2 -g, which keeps the whole command short on a two-core machine.
quick_flags="-O1 -g1 -DNDEBUG"
cmake -S "$root" -B "$root/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDZ_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$quick_flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$quick_flags" >/dev/null
cmake --build "$root/build-test" -j "$jobs"
ctest --test-dir "$root/build-test" --output-on-failure -j "$jobs"

# The plain build is the game and its headless tests only: the desktop backend and the asset
# generators are tested above, and leaving them out keeps the run short on small machines.
cmake -S "$root" -B "$root/build-release" -DCMAKE_BUILD_TYPE=Release -DDZ_BENCH=OFF \
  -DDZ_DESKTOP=OFF >/dev/null
cmake --build "$root/build-release" -j "$jobs"
ctest --test-dir "$root/build-release" --output-on-failure -j "$jobs"

# The game-playing fuzz targets read the asset tree that the sanitizer build generated.
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DDZ_FUZZ=ON -DDZ_TESTS=OFF \
  -DDZ_BENCH=OFF -DDZ_DESKTOP=OFF -DDZ_FUZZ_ASSETS="$root/build-test/assets" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$quick_flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$quick_flags" >/dev/null
cmake --build "$root/build-fuzz" -j "$jobs"
ctest --test-dir "$root/build-fuzz" --output-on-failure -j "$jobs"
