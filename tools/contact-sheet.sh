#!/usr/bin/env bash
# A contact sheet of the shipped levels: each level at its start and, where a
# recorded solution exists, at the moment that solution wins, at 960x640.
#
#   tools/contact-sheet.sh [BUILD_DIR] [SIZE]
#
# BUILD_DIR defaults to build/; SIZE to 960x640. Pictures go to
# BUILD_DIR/review/levels/ (one per level and moment) and the sheets, made with
# ImageMagick's montage when it is installed, to BUILD_DIR/review/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
size=${2:-960x640}
game="$build/spiritportal"
out="$build/review/levels"
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

# The win comes on the first rule check after the last stroke settles; the
# picture is taken 4 s after the solution's last command, before the panel.
last_time() { awk '$1 == "at" && $2 == "level" && $3 > t { t = $3 } END { print t + 0 }' "$1"; }

shoot() { # level script-file
    local docs
    docs=$(mktemp -d)
    "$game" --headless --window "$size" --seed 1 --dev --level "$1" --documents "$docs" \
        --script "$2" > "$docs/log.txt" 2>&1 || echo "$1: the run failed (see $docs/log.txt)" >&2
    rm -rf "$docs"
}

starts=()
wins=()
for file in $(ls data/levels/ep_*_lvl_*.lvl | sort -V); do
    level=$(basename "$file" .lvl)
    run="$out/$level.start.txt"
    # Just after play begins: the loading spinner is gone, the HUD fades in,
    # and levels 1 and 7 show their tutorial over the level.
    printf 'at level 2900 screenshot %s.start.png\nat level 3000 quit\n' "$level" > "$run"
    shoot "$level" "$run"
    starts+=("$out/$level.start.png")
    solution="data/levels/solutions/$level.txt"
    if [ -f "$solution" ]; then
        t=$(( $(last_time "$solution") + 4000 ))
        run="$out/$level.win.txt"
        { cat "$solution"; printf '\nat level %d screenshot %s.win.png\nat level %d quit\n' "$t" "$level" $((t + 100)); } > "$run"
        shoot "$level" "$run"
        wins+=("$out/$level.win.png")
    fi
    rm -f "$out/$level".*.txt
done

if command -v montage > /dev/null; then
    montage -label '%t' -tile 5x -geometry 480x320+4+4 "${starts[@]}" "$build/review/levels-start.png"
    [ ${#wins[@]} -eq 0 ] || montage -label '%t' -tile 5x -geometry 480x320+4+4 "${wins[@]}" "$build/review/levels-win.png"
    echo "sheets in $build/review/"
else
    echo "montage not installed: the pictures are in $out"
fi
