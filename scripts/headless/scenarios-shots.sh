#!/usr/bin/env bash
# Plays the interaction scenarios on their own fixture levels
# (scripts/headless/scenarios/) at 480x320 and 960x640 and leaves their
# screenshots, state files and traces in OUT/<size>/<scenario>/ (default
# build/scenario-shots): glass shattering, a bomb's explosion, two gems
# collected into the gem box, and a spirit flying a drawn path.
#   scripts/headless/scenarios-shots.sh [GAME [OUT]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-build/spiritportal}
out=${2:-build/scenario-shots}
levels="$here/scenarios"
run() {  # size scenario level
    local dir="$out/$1/$2"
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$levels/$2.txt" "$dir/"
    "$game" --headless --seed 1 --window "$1" --documents "$dir/docs" --dev --level "$3" \
        --levels-dir "$levels" --trace "$dir/trace.txt" --script "$dir/$2.txt"
}
for size in 480x320 960x640; do
    run "$size" glass ep_1_lvl_11
    run "$size" bomb ep_1_lvl_12
    run "$size" gems ep_1_lvl_13
    run "$size" path ep_1_lvl_14
done
