#!/usr/bin/env bash
# Installs what building, running and testing Zelvor needs on Debian 12 (only what is missing).
# Further package names on the command line are installed with them (the developer scripts'
# own tools).
set -euo pipefail
packages=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libqt6sql6-sqlite libgl-dev
    libhtmlcxx-dev libboost-dev libssl-dev
    libsqlite3-dev # the collation and function registered on the club connection
    qt6-translations-l10n # Qt's own texts (file dialogs, standard buttons) in German
    fonts-dejavu-core xvfb xauth poppler-utils sqlite3
    xdotool # presses keys through the X server's test extension (the keypad's page keys)
    libreoffice-calc-nogui # reads the spreadsheets of the Excel and OpenOffice imports
)
packages+=("$@")
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
