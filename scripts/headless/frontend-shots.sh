#!/usr/bin/env bash
# Runs the front end's headless scripts at 480x320 and 960x640 and leaves
# their screenshots in OUT/<size>/ (default build/frontend-shots).
#   scripts/headless/frontend-shots.sh [GAME [OUT]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-build/spiritportal}
out=${2:-build/frontend-shots}

# A save whose first 17 levels of episode 1 are won with 1 to 3 stars: each
# line is Base64 (URL-safe) of the record's fields joined by "|"; field 4 is
# MaxStars and field 15 bestHighScore.
prepare_save() {
    local docs=$1 n=0 line fields
    local tmp="$docs/lm_game.tx3.new"
    : >"$tmp"
    while IFS= read -r line; do
        n=$((n + 1))
        fields=$(printf '%s' "$line" | tr '_-' '/+' | base64 -d)
        if [ "$n" -ge 2 ] && [ "$n" -le 18 ]; then
            local level=$((n - 1))
            fields=$(printf '%s' "$fields" |
                awk -F'|' -v OFS='|' -v s=$((level % 3 + 1)) -v b=$((level * 1000)) '{$4 = s; $15 = b; print}')
        fi
        printf '%s' "$fields" | base64 -w0 | tr '/+' '_-' >>"$tmp"
        printf '\n' >>"$tmp"
    done <"$docs/lm_game.tx3"
    mv "$tmp" "$docs/lm_game.tx3"
    rm -f "$docs/lm_game.tx3back"
}

for size in 480x320 960x640; do
    dir="$out/$size"
    rm -rf "$dir"
    mkdir -p "$dir/levels"
    cp "$here"/frontend-*.txt "$dir/"
    "$game" --headless --seed 1 --window "$size" --documents "$dir/docs" --script "$dir/frontend-tour.txt"
    "$game" --headless --seed 1 --window "$size" --documents "$dir/docs-dev" --dev --script "$dir/frontend-dev.txt"
    for n in $(seq 1 20); do : >"$dir/levels/ep_1_lvl_$n.lvl"; done
    "$game" --headless --seed 1 --window "$size" --documents "$dir/docs-grids" --frames 1
    prepare_save "$dir/docs-grids"
    "$game" --headless --seed 1 --window "$size" --documents "$dir/docs-grids" --dev --levels-dir "$dir/levels" \
        --script "$dir/frontend-grids.txt"
done
echo "screenshots in $out"
