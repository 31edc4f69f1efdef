#!/usr/bin/env bash
# Installs the Debian packages Brakestorm builds, runs and is tested with, only those that are missing.
# Idempotent and silent when everything is already there. With --package it also installs what
# `make package` builds and checks the .deb with; with --fuzz, the compiler and runtime `make fuzz` uses.
# Without root and without sudo it installs nothing and prints the one command that would.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core
  libepoxy-dev libegl-dev libgl1-mesa-dri libegl1-mesa-dev mesa-utils-bin
  libglm-dev libbullet-dev librecast-dev
  nlohmann-json3-dev libsqlite3-dev libstb-dev libcurl4-openssl-dev
  libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  python3
  # The install test validates the desktop entry and the AppStream metadata with these.
  desktop-file-utils appstream
  # The tests check the translations' catalogues with msgfmt.
  gettext
)
case "${1:-}" in
  --package) packages+=(dpkg-dev debhelper lintian) ;;
  --fuzz) packages+=(clang libclang-rt-dev) ;;
  "") ;;
  *) echo "usage: $0 [--package|--fuzz]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  # sudo only where it can ask for a password or needs none.
  if command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
    sudo_cmd=(sudo)
  else
    echo "install-deps: missing ${missing[*]}" >&2
    echo "install-deps: installing needs root (and sudo is not available here); as root, run:" >&2
    echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run_apt() { "${sudo_cmd[@]}" apt-get "$@" >>"$log" 2>&1; }
# Refresh the package lists once when they were never fetched or an install cannot find a package.
if ! run_apt install -y -qq --no-install-recommends "${missing[@]}"; then
  if ! run_apt update -qq || ! run_apt install -y -qq --no-install-recommends "${missing[@]}"; then
    echo "install-deps: apt-get could not install ${missing[*]}; what it said:" >&2
    cat "$log" >&2
    exit 1
  fi
fi
