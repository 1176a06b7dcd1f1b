#!/usr/bin/env bash
# Makes a new level in the editor and plays it (editor-new-level/create.txt,
# --editor ep_1_lvl_31 on an empty levels directory), then plays the saved
# file from its episode's grid under the shipped name ep_1_lvl_2
# (editor-new-level/grid.txt), at 480x320 and 960x640; the screenshots, dumps,
# state files and the level file are left in OUT/<size>/ (default
# build/editor-new-level-shots).
#   scripts/headless/editor-new-level-shots.sh [GAME [OUT]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-build/spiritportal}
out=${2:-build/editor-new-level-shots}
for size in 480x320 960x640; do
    dir="$out/$size"
    rm -rf "$dir"
    mkdir -p "$dir/levels" "$dir/grid/levels"
    cp "$here/editor-new-level/create.txt" "$dir/"
    "$game" --headless --seed 1 --window "$size" --editor ep_1_lvl_31 --levels-dir "$dir/levels" \
        --documents "$dir/docs" --trace "$dir/trace.txt" --script "$dir/create.txt"
    cp "$dir/levels/ep_1_lvl_31.lvl" "$dir/grid/levels/ep_1_lvl_2.lvl"
    cp "$here/editor-new-level/grid.txt" "$dir/grid/"
    "$game" --headless --seed 1 --window "$size" --dev --unlock --levels-dir "$dir/grid/levels" \
        --documents "$dir/grid/docs" --trace "$dir/grid/trace.txt" --script "$dir/grid/grid.txt"
done
echo "editor new-level screenshots in $out"
