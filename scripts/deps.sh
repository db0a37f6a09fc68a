#!/usr/bin/env bash
# Installs the Debian packages Ventorix needs to build, test and run.
# Idempotent: asks apt only for what is missing, and updates the package
# lists only when something has to be installed.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools
  qt6-webengine-dev qt6-webengine-dev-tools qt6-image-formats-plugins
  qt6-qpa-plugins libqt6svg6 libgl-dev libxkbcommon-dev
  libsqlite3-dev sqlite3 zlib1g-dev libfreetype-dev libfontconfig-dev
  nlohmann-json3-dev libsodium-dev libcpp-httplib-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  ckeditor fonts-liberation2 qt6-translations-l10n shared-mime-info xdg-utils
  unzip zip python3 xvfb xauth locales strace
  exfat-fuse exfatprogs
  openbox xdotool xclip x11-utils x11-xserver-utils x11-apps imagemagick
  clang libclang-rt-14-dev
  poppler-utils chromium qpdf ghostscript fonts-urw-base35 libhpdf-dev
  fonts-droid-fallback fonts-symbola
  nodejs wrk nginx
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# npm comes with some Node.js builds (NodeSource's package puts it into
# /usr/bin); Debian ships it as a package of its own. Only the system's own
# counts: an npm elsewhere on the path (/usr/local, nvm) is not there when CI
# runs with the system's tools alone (.ci/run).
if [ ! -x /usr/bin/npm ]; then
  missing+=(npm)
fi

if [ ${#missing[@]} -ne 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "Installiere fehlende Pakete: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The German locale, for the tests that run a second time under it (the
# program writes German numbers and dates; a number that goes through the C
# library's locale must not take its comma into a file or a query).
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "Erzeuge die Locale de_DE.UTF-8"
  $SUDO sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi

# The browser packages of the web shop (htmx and idiomorph, and
# playwright-core and axe-core for the end-to-end tests) exactly as
# package-lock.json pins them.
cd "$(dirname "$0")/.."
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
