#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Idempotent: only missing packages are installed. Runs as root without sudo.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ ccache pkg-config
  # user interface, database driver, printing, XML, network
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libsqlite3-dev
  # the Italian texts of Qt's own dialogs and controls
  qt6-translations-l10n
  # charts, Excel workbooks, SMTP, keyring, XSLT
  qt6-charts-dev libqt6opengl6-dev libxlsxwriter-dev libcurl4-openssl-dev libssl-dev qtkeychain-qt6-dev
  libxslt1-dev libxml2-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev poppler-utils unzip libxml2-utils xvfb xauth openssl
  # a font with the euro sign for offscreen rendering and PDF output
  fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=sudo
  else
    echo "Mancano i pacchetti: ${missing[*]} (servono i permessi di root per installarli)" >&2
    exit 1
  fi
else
  SUDO=
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
