#!/usr/bin/env bash
# Installs the Debian packages the build needs. Safe to run again: it only calls apt when
# something is missing, and uses sudo only when not already root.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config python3 xvfb xauth ccache
  libgl-dev libgl1-mesa-dri libsdl2-dev libasound2-dev libepoxy-dev libstb-dev libglm-dev libbullet-dev
  librecast-dev libsqlite3-dev sqlite3 libcurl4-openssl-dev nlohmann-json3-dev libcli11-dev libfmt-dev
  libspdlog-dev libimgui-dev libnotify-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core clang-format clang-tidy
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
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
