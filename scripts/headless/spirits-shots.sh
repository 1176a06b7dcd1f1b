#!/bin/sh
# Screenshots of a spirit's release, flight and capture, and of the score
# board, at two window sizes: spirits-shots.sh BINARY OUTDIR
set -e
bin=${1:-build/spiritportal}
out=${2:-build/spirits-shots}
here=$(cd "$(dirname "$0")" && pwd)
fixtures="$here/../../tests/leveldata/fixtures"
for size in 960x640 1040x640; do
    mkdir -p "$out/$size/spirits"
    cp "$here/spirits.txt" "$out/$size/"
    "$bin" --headless --dev --seed 1 --window "$size" --levels-dir "$fixtures" --level ep_1_lvl_5 \
        --trace "$out/$size/trace.txt" --script "$out/$size/spirits.txt"
done
