#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Gemora need.
# Non-interactive and idempotent: packages already present are left alone, and
# nothing is printed unless something has to be installed or fails.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libqhull-dev
  qt6-base-dev libqt6opengl6-dev libgl-dev libglu1-mesa-dev
  xvfb xauth x11-utils openbox xfwm4 xfconf dbus fluxbox icewm libgl1-mesa-dri libxcb1-dev libxtst-dev libxdamage-dev
  fonts-liberation fontconfig
  admesh assimp-utils nodejs locales
)

# One test runs the viewer under a comma-decimal locale.
comma_locale=de_DE.UTF-8

have_comma_locale() { locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; }

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

make_comma_locale() {
  have_comma_locale && return 0
  $sudo localedef -i de_DE -f UTF-8 "$comma_locale" >/dev/null 2>&1 || {
    echo "install-deps: could not generate the locale $comma_locale" >&2
    return 1
  }
}

if [ ${#missing[@]} -eq 0 ]; then
  make_comma_locale
  exit 0
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
export DEBIAN_FRONTEND=noninteractive
if ! { $sudo apt-get update -q && $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "install-deps: could not install: ${missing[*]}" >&2
  exit 1
fi
make_comma_locale
