#!/usr/bin/env bash
# Installs the Debian packages Brakestorm builds and runs with, only those that are missing.
# Idempotent and silent when everything is already there. With --package it also installs what
# `make package` checks the .deb with; with --fuzz, the compiler and runtime `make fuzz` builds with.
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
)
if [ "${1:-}" = "--package" ]; then
  packages+=(dpkg-dev lintian desktop-file-utils appstream)
fi
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Refresh the package lists once when they were never fetched or an install cannot find a package.
if ! "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null 2>&1; then
  "${sudo_cmd[@]}" apt-get update -qq >/dev/null
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
