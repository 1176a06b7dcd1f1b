#!/usr/bin/env bash
# make_sound.sh TABLE FILE OUTDIR
# Makes one sound file of the game from its row in TABLE (data/sounds/sounds.tsv):
# the row's recipe renders it with sox at 44100 Hz, it is cut to its exact
# length, brought to its peak level, and lame encodes it to OUTDIR/FILE.
# lame's gapless header lets the decoder drop the encoder's delay and padding,
# so a sound decodes to exactly the samples it was made with (encode.sh).
set -euo pipefail
(($# == 3)) || { echo "usage: $0 TABLE FILE OUTDIR" >&2; exit 2; }
table=$1 file=$2
mkdir -p "$3"
outdir=$(cd "$3" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck source=encode.sh
source "$here/encode.sh"
for r in "$here"/recipes/*.sh; do
    # shellcheck disable=SC1090
    source "$r"
done

row=$(awk -v f="$file" '$1 == f && $1 !~ /^#/' "$table")
[ -n "$row" ] || die "$file is not in $table"
[ "$(wc -l <<< "$row")" -eq 1 ] || die "$file has more than one row"
read -r _ kind recipe duration params <<< "$row"
declare -F "recipe_$recipe" > /dev/null || die "$file: no recipe '$recipe'"

# Parameters become p_NAME variables, read by the recipes through param.
for kv in $params; do
    [[ $kv == *=* ]] || die "$file: parameter '$kv' is not NAME=VALUE"
    declare "p_${kv%%=*}=${kv#*=}"
done
param() { local v="p_$1"; echo "${!v:-$2}"; }

n=$(samples "$duration")
work=$(mktemp -d "${TMPDIR:-/tmp}/make_sound.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

"recipe_$recipe" raw.wav "$n"

case $kind in
    loop)
        # A loop is seamed by its recipe; a wrong length would click at the seam.
        got=$(soxi -s raw.wav)
        [ "$got" -eq "$n" ] || die "$file: the loop has $got samples, not $n"
        cp raw.wav fitted.wav ;;
    effect | track | scene)
        # Cut or pad to the row's length; the short fade saves a cut tail from a click.
        fit raw.wav cut.wav "$n"
        fx cut.wav fitted.wav fade h 0 "${n}s" 0.01 ;;
    *) die "$file: unknown kind '$kind'" ;;
esac

# Peaks at the row's level; 16-bit without dither, so the bytes never vary.
"${SOX[@]}" fitted.wav -e signed-integer -b 16 final.wav gain -n "$(param level -2)"
if [ "$kind" = loop ]; then encode_loop final.wav out.mp3; else encode final.wav out.mp3; fi
mv out.mp3 "$outdir/$file.part"
mv "$outdir/$file.part" "$outdir/$file"
