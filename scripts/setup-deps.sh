#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test, when missing:
# also what the program, the stand-in and the tests load at run time (image
# format plugins, time zones, fonts). scripts/fresh-root-test.sh checks the
# list on a Debian 12 made from nothing; run it after adding a package.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config lld
  # lld 16 packs relative relocations (smaller resident libraries); the build
  # falls back to lld without it.
  lld-16
  # The unity-batch name check the suite runs (cmake/unity_names.py).
  python3
  qt6-base-dev qt6-httpserver-dev qcoro-qt6-dev qtkeychain-qt6-dev
  libqt6sql6-sqlite libsodium-dev
  # The stand-in reads long lists through SQLite's own calls.
  libsqlite3-dev
  libquazip1-qt6-dev libxlsxwriter-dev libqrencode-dev libpng-dev
  qt6-pdf-dev
  # Videos in the file viewer: Qt Multimedia over GStreamer, with the
  # demuxers and decoders of the usual containers (MP4, WebM, AVI, ...).
  qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  # Run time: WebP and other pictures (logos, photos), India time for dates,
  # text in Latin and Indian scripts, icons, HTTPS back ends, links and mail.
  qt6-image-formats-plugins tzdata
  # Indian scripts from fonts of their own: a pan-script family (Noto) would
  # also take over Latin text and change every layout.
  fonts-dejavu-core fonts-lohit-deva fonts-lohit-taml fonts-material-design-icons-iconfont
  # The emoji of reminder and receipt texts ("📢 Reminder today").
  fonts-noto-color-emoji
  ca-certificates xdg-utils
  # Tests read generated PDFs back as text.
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
