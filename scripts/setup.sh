#!/usr/bin/env bash
# Installs the Debian packages the build, the asset tools and the tests need,
# skipping what is already there. Runs as root, or through sudo.
set -euo pipefail

packages=(
  # runtime
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libbox2d-dev
  # asset generation
  libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-wqy-microhei fonts-tlwg-loma-otf sox lame
  # build and tests
  libgtest-dev libbenchmark-dev cmake g++ pkg-config
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
