# Breaks: chains snapping and glass shattering, each a first crack followed
# by pieces that land at seeded random times. Each piece rings with two
# partials, an inharmonic pair as small metal and glass pieces have.

# pieces OUT LENGTH "FREQS" "TIMES" RATIO: a sine per piece and its partial at
# RATIO times the frequency, half as loud, dying away over LENGTH.
pieces() {
    local out=$1 len=$2 freqs=$3 times=$4 ratio=$5 v1="" v2="" f
    for f in $freqs; do v1+=" sine $f" v2+=" sine $(calc "$f * $ratio")"; done
    strike "$out.1.wav" "$len" "$v1" "$times" fade h 0.002 fade l 0 "$len" "$len"
    strike "$out.2.wav" "$len" "$v2" "$times" fade h 0.002 fade l 0 "$(calc "$len * 0.6")" "$(calc "$len * 0.6")"
    mix "$out" "$out.1.wav" 1 "$out.2.wav" 0.5
    rm -f "$out.1.wav" "$out.2.wav"
}

# Chain: a link snaps with a metallic clank, then the freed links jingle as
# they fall. f: the clank's lowest partial (Hz); links: how many jingles.
recipe_chain() {
    local out=$1 f links seed len times="" freqs="" r i=0
    f=$(param f 900) links=$(param links 5) seed=$(param seed 1) len=$(calc "$2 / $SR")
    # a free bar's partials (1 : 2.76 : 5.40) ring like a metal link
    ring clank.wav "$f:1:0.35 $(calc "$f * 2.76"):0.6:0.25 $(calc "$f * 5.4"):0.35:0.15"
    noise snap.wav whitenoise 0.03 "$seed" highpass 2000 fade l 0 0.03 0.03
    while read -r r; do
        if ((i % 2 == 0)); then
            times+=" $(calc "0.06 + $r * ($len - 0.3)")"
        else
            freqs+=" $(calc "$f * (1.6 + $r * 1.8)")"
        fi
        i=$((i + 1))
    done < <(rand "$seed" $((links * 2)))
    pieces jingle.wav 0.18 "$freqs" "$times" 2.76
    mix "$out" clank.wav 0.9 snap.wav 0.6 jingle.wav 0.8
}

# Glass: a sharp crack, a burst of shatter and tinkling shards that thin out.
# shards: how many; f: the lowest shard (Hz).
recipe_glass() {
    local out=$1 shards f seed len times="" freqs="" r i=0
    shards=$(param shards 14) f=$(param f 3000) seed=$(param seed 1) len=$(calc "$2 / $SR")
    noise crack.wav whitenoise 0.04 "$seed" highpass 1800 fade l 0 0.04 0.04
    noise shatter.wav whitenoise 0.35 "$((seed + 50))" highpass 3500 fade l 0 0.35 0.35
    while read -r r; do
        if ((i % 2 == 0)); then
            # squared, so that most shards land early and fewer later
            times+=" $(calc "0.02 + $r * $r * ($len - 0.15)")"
        else
            freqs+=" $(calc "$f * (1 + $r * 2.2)")"
        fi
        i=$((i + 1))
    done < <(rand "$seed" $((shards * 2)))
    pieces shards.wav 0.12 "$freqs" "$times" 2.32
    mix "$out" crack.wav 0.7 shatter.wav 0.5 shards.wav 1.1
}
