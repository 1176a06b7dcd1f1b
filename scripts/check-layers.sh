#!/usr/bin/env bash
# The layer check: each folder of src/ includes only the platform layer and
# the folders below it, in the order of LAYERS; nothing above the platform
# layer reaches its internal detail/ headers; the asset tools include only
# the platform layer and the assets. Prints each wrong include as
# FILE:LINE: TEXT and exits 1 when there is one. Run by scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

LAYERS=(engine assets shell leveldata level interactions ingame frontend editor app)

# check DIR ALLOWED... : the includes of DIR's files whose first path part is
# a src/ folder must name one of ALLOWED.
check() {
    local dir=$1
    shift
    [ -e "$dir" ] || return 0
    local allowed=" $* "
    grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$dir" |
        awk -v allowed="$allowed" -v layers=" ${LAYERS[*]} " -v inEngine="$([ "$dir" = src/engine ] && echo 1)" '
        {
            match($0, /"[^"]*"/)
            inc = substr($0, RSTART + 1, RLENGTH - 2)
            top = inc
            sub(/\/.*/, "", top)
            if (index(layers, " " top " ") == 0) next
            if (index(allowed, " " top " ") == 0 || (!inEngine && inc ~ /^engine\/.*\/detail\//)) {
                print
                bad = 1
            }
        }
        END { exit bad }'
}

status=0
for i in "${!LAYERS[@]}"; do
    check "src/${LAYERS[$i]}" "${LAYERS[@]:0:$((i + 1))}" || status=1
done
check src/spiritportal.cpp "${LAYERS[@]}" || status=1
check tools engine assets || status=1
if [ "$status" -ne 0 ]; then
    echo "check-layers: the includes above reach a later layer (order: ${LAYERS[*]})" >&2
else
    echo "check-layers: every include keeps to its layer"
fi
exit "$status"
