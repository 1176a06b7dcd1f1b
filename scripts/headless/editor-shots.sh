#!/usr/bin/env bash
# Opens the fixture level ep_1_lvl_3 in the editor (--editor) at 480x320 and
# 960x640, runs editor-tour.txt on it and leaves the screenshots and dumps in
# OUT/<size>/ (default build/editor-shots). The level file is a copy, so the
# tour's save changes nothing in the tree.
#   scripts/headless/editor-shots.sh [GAME [OUT]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-build/spiritportal}
out=${2:-build/editor-shots}
for size in 480x320 960x640; do
    dir="$out/$size"
    mkdir -p "$dir/levels" "$dir/docs"
    cp "$here/../../tests/leveldata/fixtures/ep_1_lvl_3.lvl" "$dir/levels/"
    cp "$here/editor-tour.txt" "$dir/"
    "$game" --headless --window "$size" --editor ep_1_lvl_3 --levels-dir "$dir/levels" --documents "$dir/docs" \
        --script "$dir/editor-tour.txt"
done
echo "editor screenshots in $out"
