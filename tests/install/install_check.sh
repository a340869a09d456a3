#!/usr/bin/env bash
# Installs the build the way the package does (prefix /usr, staged under DESTDIR in a temporary
# folder) and runs the installed programs from there, from another folder and with nothing of
# the build on their path: they must find the installed asset tree beside themselves.
#
#   install_check.sh BUILD_DIR VERSION APP_ID SCENARIO_CHECK SCRIPT CONF
set -euo pipefail

build=$1 version=$2 app_id=$3 checker=$4 script=$5 conf=$6

work=$(mktemp -d "${TMPDIR:-/tmp}/dezevod-install-XXXXXX")
desktop_pid=
cleanup() {
  if [ -n "$desktop_pid" ]; then
    kill "$desktop_pid" 2>/dev/null || true
    wait "$desktop_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "install check: $*" >&2
  exit 1
}

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" ||
  { cat "$work/install.log"; fail "cmake --install failed"; }
usr=$work/root/usr
[ "$(ls "$work/root")" = usr ] || fail "installed outside the prefix: $(ls "$work/root")"

# The pieces, where a desktop looks for them.
desktop_file=$usr/share/applications/$app_id.desktop
for f in bin/dezevod bin/dezevod-headless lib/dezevod/libdz_qt_webengine.so \
         lib/dezevod/libdz_http_curl.so lib/dezevod/libdz_sdl_mixer_module.so \
         share/applications/$app_id.desktop \
         share/metainfo/$app_id.metainfo.xml share/icons/hicolor/scalable/apps/$app_id.svg \
         share/dezevod/assets/anim_splash_page_en.data; do
  [ -e "$usr/$f" ] || fail "$f is not installed"
done
# The settings and accounts pages, under both platforms' names (the Android ones are copies).
for page in accounts configuration; do
  for language in en it jp zh; do
    for name in "${page}_$language" "android_${page}_$language"; do
      [ -s "$usr/share/dezevod/assets/html/$name.html" ] || fail "html/$name.html is not installed"
    done
  done
done
icon=$(sed -n 's/^Icon=//p' "$desktop_file")
[ "$icon" = "$app_id" ] || fail "the menu entry names the icon '$icon', not $app_id"
for size in 16 24 32 48 64 128 256 512; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  # Width and height are the big-endian words at bytes 16 and 20 of a PNG.
  read -r -a ihdr < <(od -An -tu1 -j16 -N8 "$png")
  width=$(( (ihdr[0] << 24) | (ihdr[1] << 16) | (ihdr[2] << 8) | ihdr[3] ))
  height=$(( (ihdr[4] << 24) | (ihdr[5] << 16) | (ihdr[6] << 8) | ihdr[7] ))
  [ "${width}x${height}" = "${size}x${size}" ] || fail "the ${size}x${size} icon is ${width}x${height}"
done

elsewhere=$work/elsewhere
mkdir -p "$elsewhere" "$work/home"
cd "$elsewhere"
# No build folder on the path, no library path, a home of its own.
away=(env -u LD_LIBRARY_PATH PATH="$usr/bin:/usr/bin:/bin" HOME="$work/home")
run() {
  "${away[@]}" "$@"
}

for program in dezevod dezevod-headless dezevod-share dezevod-feed; do
  said=$(run "$program" --version) || fail "$program --version failed"
  [ "$said" = "$program $version" ] || fail "$program --version says '$said', not '$program $version'"
done

# A game on the installed tree, checked line by line.
run "$checker" "$usr/bin/dezevod-headless" --ignore '^\[(audio controller|background)\] ' --ignore '^@[0-9.]+ (sound|sound-end|music) ' \
  --ignore '^dump (?!character\.current=)' --file "vellomi.conf=$conf" "$script" ||
  fail "the installed runner did not play the game"

# The menu entry's command starts the desktop program, which draws its first frame with the
# start screen read from the installed tree.
exec_line=$(sed -n 's/^Exec=//p' "$desktop_file")
# shellcheck disable=SC2086 # the command line of the menu entry is split as a launcher would
"${away[@]}" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work/home" \
  $exec_line --timing --documents "$work/documents" >"$work/desktop.out" 2>"$work/desktop.err" &
desktop_pid=$!
started=
for _ in $(seq 600); do
  if grep -q "^first frame after" "$work/desktop.err" &&
     grep -q "splashscreen path: anim_splash_page_en.data" "$work/desktop.out"; then
    started=yes
    break
  fi
  kill -0 "$desktop_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$started" ] || grep -q FATAL "$work/desktop.out"; then
  cat "$work/desktop.out" "$work/desktop.err" >&2
  fail "the installed desktop program did not start on its own tree"
fi

# Without its tree the installed runner stops: it never falls back to the build's.
mv "$usr/share/dezevod/assets" "$usr/share/dezevod/elsewhere"
mkdir "$work/documents-bare"
run dezevod-headless --documents "$work/documents-bare" --script "$script" >"$work/bare.out" 2>&1 || true
grep -q "FATAL no splashscreen animation data file found!" "$work/bare.out" ||
  { cat "$work/bare.out" >&2; fail "the installed runner found assets without its tree"; }
echo "install check: the installed programs ran on their own tree"
