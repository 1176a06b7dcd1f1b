#!/usr/bin/env bash
# Runs the machine fixtures headless at 480x320 and 960x640 and leaves their
# screenshots in OUT/<size>/ (default build/machine-shots): a stuck loss and
# a mover mid-leg.
#   scripts/headless/machines-shots.sh [GAME [OUT]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-build/spiritportal}
out=${2:-build/machine-shots}
for size in 480x320 960x640; do
    dir="$out/$size"
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$here"/machines/*.txt "$dir/"
    "$game" --headless --seed 1 --window "$size" --documents "$dir/docs" --dev --level ep_1_lvl_5 \
        --levels-dir "$here/machines" --script "$dir/stuck.txt"
    "$game" --headless --seed 1 --window "$size" --documents "$dir/docs" --dev --level ep_1_lvl_6 \
        --levels-dir "$here/machines" --script "$dir/mover.txt"
done
