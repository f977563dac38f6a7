#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test, when missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-httpserver-dev qcoro-qt6-dev qtkeychain-qt6-dev
  libqt6sql6-sqlite libsodium-dev
  libquazip1-qt6-dev libxlsxwriter-dev libfreexl-dev libqrencode-dev
  qt6-image-formats-plugins
  fonts-dejavu-core fonts-material-design-icons-iconfont
  poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
