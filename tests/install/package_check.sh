#!/usr/bin/env bash
# Makes the Debian package of the build into a temporary folder and reads it back: everything
# under /usr, the programs, the menu entry, the icon and the metadata in it, and the libraries,
# Qt's platform plugins and the fonts among its dependencies.
#
#   package_check.sh CPACK BUILD_DIR APP_ID
set -euo pipefail

cpack=$1 build=$2 app_id=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/dezevod-package-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "package check: $*" >&2
  exit 1
}

"$cpack" -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/dezevod_*.deb)
[ -f "${debs[0]}" ] || fail "no package made: $(ls "$work")"
deb=${debs[0]}

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
outside=$(grep -v '^\./usr/' "$work/contents" | grep -v '^\./$' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
for f in usr/bin/dezevod usr/bin/dezevod-headless usr/share/applications/$app_id.desktop \
         usr/share/metainfo/$app_id.metainfo.xml usr/share/icons/hicolor/48x48/apps/$app_id.png \
         usr/share/dezevod/assets/anim_splash_page_en.data; do
  grep -qx "\./$f" "$work/contents" || fail "$f is not in the package"
done

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libsdl2-mixer-2.0-0 qt6-qpa-plugins \
              fonts-comfortaa fonts-noto-cjk; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "the package does not depend on $needed: $depends"
done
echo "package check: $(basename "$deb") depends on $depends"
