#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Does nothing when all of them are already present.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libqt6sql6-ibase
  libgl-dev libglu1-mesa-dev xvfb xauth fonts-wqy-microhei
  firebird3.0-server-core firebird3.0-utils firebird-dev libfbclient2
  libarchive-dev libarchive-tools unzip zip libexpat1-dev libcrypto++-dev libssl-dev
  libxlsxwriter-dev libpcre2-dev libjpeg62-turbo-dev zlib1g-dev
  mdbtools mdbtools-dev python3-ezdxf python3-openpyxl libemf2svg-dev libuemf-dev qt6-svg-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
