# Machine loops: the bomb's fuse, the mill gear and the mover. Each repeats
# without a seam: texture is seamed by cross-fade, and events repeat with a
# period that divides the loop, so the last one runs on into the first.
# Rumbles are brown noise, cut below 30 Hz so they carry no drifting offset.

# Fuse: a burning wick: a fizzing hiss that flares, and crackles.
recipe_fuse() {
    local out=$1 n=$2 seed xf len flare times="" r
    seed=$(param seed 1) xf=$(samples 0.3)
    len=$(calc "($n + $xf) / $SR")
    # the flare's rate: whole cycles in the loop keep the hiss periodic
    flare=$(calc "5 * $SR / $n")
    noise hiss.wav whitenoise "$len" "$seed" highpass 2500 lowpass 9000 tremolo "$flare" 35
    seam_xfade hiss.wav hissloop.wav "$n" "$xf"
    while read -r r; do times+=" $(calc "$r * ($n / $SR - 0.03)")"; done < <(rand "$seed" 24)
    strike pops.wav 0.02 "$(printf 'whitenoise %.0s' {1..24})" "$times" highpass 1000 fade l 0 0.02 0.02
    fit pops.wav pops2.wav "$n"
    mix "$out" hissloop.wav 1 pops2.wav 0.9
}

# teeth OUT N PERIOD F DECAY SEED: N samples of wooden knocks, one every
# PERIOD samples, seamed so that the knocks ring across the loop's end.
teeth() {
    local out=$1 n=$2 period=$3 f=$4 decay=$5 seed=$6 count times="" voices="" r i=0
    count=$((n / period))
    while read -r r; do
        # half a period in, so that the seam falls between knocks
        times+=" $(calc "($i + 0.5) * $period / $SR")"
        # knocks vary a little, as real teeth do
        voices+=" sine $(calc "$f * (0.94 + $r * 0.12)")"
        i=$((i + 1))
    done < <(rand "$seed" "$count")
    strike knocks.wav "$decay" "$voices" "$times" fade l 0 "$decay" "$decay"
    strike taps.wav 0.02 "$(printf 'whitenoise %.0s' $(seq "$count"))" "$times" bandpass "$(calc "$f * 3")" 2q fade l 0 0.02 0.02
    mix "$out.sum.wav" knocks.wav 1 taps.wav 0.7
    seam_wrap "$out.sum.wav" "$out" "$n"
}

# Mill: a motor-driven wooden gear: teeth clacking fast over a rumble.
# rate: teeth per second (made to fit the loop); f: the knock's pitch.
recipe_mill() {
    local out=$1 n=$2 rate f seed period xf len
    rate=$(param rate 12) f=$(param f 420) seed=$(param seed 1)
    period=$((n / $(printf '%.0f' "$(calc "$n * $rate / $SR")")))
    teeth clack.wav "$n" "$period" "$f" 0.07 "$seed"
    xf=$(samples 0.25) len=$(calc "($n + $xf) / $SR")
    noise rumble.wav brownnoise "$len" "$((seed + 5))" highpass 30 lowpass 250
    seam_xfade rumble.wav rumbleloop.wav "$n" "$xf"
    mix "$out" clack.wav 1 rumbleloop.wav 0.5
}

# Mover: a wooden platform turning on its axle: slow heavy knocks, a creaking
# grind that swells once a turn, and a low rumble.
recipe_mover() {
    local out=$1 n=$2 rate f seed period xf len swell
    rate=$(param rate 4) f=$(param f 160) seed=$(param seed 1)
    period=$((n / $(printf '%.0f' "$(calc "$n * $rate / $SR")")))
    teeth knock.wav "$n" "$period" "$f" 0.18 "$seed"
    xf=$(samples 0.3) len=$(calc "($n + $xf) / $SR") swell=$(calc "$SR / $n")
    noise grind.wav brownnoise "$len" "$((seed + 5))" bandpass 500 1.5q tremolo "$swell" 60
    noise rumble.wav brownnoise "$len" "$((seed + 8))" highpass 30 lowpass 180
    seam_xfade grind.wav grindloop.wav "$n" "$xf"
    seam_xfade rumble.wav rumbleloop.wav "$n" "$xf"
    mix "$out" knock.wav 1 grindloop.wav 0.6 rumbleloop.wav 0.6
}
