#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test Tessaro. Idempotent:
# packages already present are not touched; apt runs only when something is missing.
set -euo pipefail
# "editor" installs what building and running the editor needs; the default adds the test and
# benchmark libraries and the desktop file validators; "bench" adds the peer tools the benchmarks
# compare against; "package" adds what "cpack -G DEB" needs to compute the package's dependencies
# and lintian to check the package.
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-webengine-dev qtkeychain-qt6-dev libgl-dev libgumbo-dev
  xvfb xauth fonts-dejavu-core fonts-liberation breeze-icon-theme libqt6svg6
  qt6-translations-l10n
)
if [ "${1:-}" != "editor" ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev appstream desktop-file-utils)
fi
if [ "${1:-}" = "bench" ]; then packages+=(tidy grep); fi
if [ "${1:-}" = "package" ]; then packages+=(dpkg-dev file lintian); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
