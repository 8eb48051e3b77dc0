#!/usr/bin/env bash
# Installs the Debian packages Morvis builds and tests with. Safe to run again:
# it only touches apt when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
  # GLU cuts the 3-D view's faces into triangles; Mesa draws the view in
  # software where there is no graphics card (the tests' Xvfb).
  libglu1-mesa-dev libgl1-mesa-dri libglx-mesa0
  libtriangle-dev triangle-bin
  libarpack2-dev liblapack-dev libopenblas-dev libmumps-seq-dev
  libjpeg-dev lib3ds-dev
  locales xvfb xauth fonts-dejavu-core
  dbus-daemon
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# The number tests run once under a Russian locale, whose decimal separator is ",".
ensure_test_locale() {
  locale -a 2>/dev/null | grep -qix 'ru_RU.utf8' && return 0
  "${sudo_cmd[@]}" localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
}

if [ ${#missing[@]} -eq 0 ]; then
  ensure_test_locale
  echo "install-deps: everything is installed"
  exit 0
fi

# Triangle lives in Debian's non-free component; add it when no source carries it.
if ! grep -rqsE '^(Components:.*\bnon-free\b|deb .*\bnon-free\b)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  printf 'Types: deb\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: non-free\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$codename" "$codename" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/morvis-non-free.sources >/dev/null
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
ensure_test_locale
