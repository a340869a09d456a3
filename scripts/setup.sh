#!/usr/bin/env bash
# Installs what building, playing and testing Dezevod needs on Debian 12. Idempotent, and quiet
# when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-sensors-dev qt6-webengine-dev libgl1-mesa-dev
  libsdl2-mixer-dev
  libcurl4-openssl-dev openssl
  libcpp-httplib-dev libsqlite3-dev
  libmp3lame-dev
  fonts-comfortaa fonts-noto-cjk
  xvfb xauth
  desktop-file-utils appstream
  python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
