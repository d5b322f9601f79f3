#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Does nothing when all of them are already present.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libqt6sql6-ibase
  libgl-dev libglu1-mesa-dev xvfb xauth fonts-wqy-microhei poppler-utils
  firebird3.0-server-core firebird3.0-utils firebird-dev libfbclient2
  libarchive-dev libarchive-tools unzip zip libexpat1-dev libcrypto++-dev libssl-dev
  libxlsxwriter-dev libpcre2-dev libjpeg62-turbo-dev zlib1g-dev
  qt6-translations-l10n
  openjdk-17-jdk-headless
  mdbtools mdbtools-dev python3-ezdxf python3-openpyxl libemf2svg-dev libuemf-dev qt6-svg-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
apt_updated=0
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  apt_updated=1
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# --- The DWG converter: node (18 or later) and npm, and the converter package pinned by
# dwgconv/package-lock.json. Debian's nodejs/npm only when the commands are missing: a node
# build that is already installed brings its own npm, which Debian's npm conflicts with.
node_missing=()
command -v node >/dev/null 2>&1 || node_missing+=(nodejs)
command -v npm >/dev/null 2>&1 || node_missing+=(npm)
if [ ${#node_missing[@]} -gt 0 ]; then
  echo "Installing: ${node_missing[*]}"
  [ "$apt_updated" -eq 1 ] || $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${node_missing[@]}"
fi
if ! node -e 'process.exit(Number(process.versions.node.split(".")[0]) >= 18 ? 0 : 1)'; then
  echo "node $(node --version) is too old for the DWG converter: version 18 or later is needed" >&2
  exit 1
fi
dwgconv="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/dwgconv"
lock_sum="$(sha256sum "$dwgconv/package-lock.json" | cut -d' ' -f1)"
if [ "$(cat "$dwgconv/node_modules/.ca-lock-sha256" 2>/dev/null)" != "$lock_sum" ]; then
  echo "Installing the DWG converter package into $dwgconv/node_modules"
  (cd "$dwgconv" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  echo "$lock_sum" > "$dwgconv/node_modules/.ca-lock-sha256"
fi
