# Impacts: things hitting things. Harder hits are brighter and ring longer;
# the row's level sets how loud each strength is.

# Wood: the hollow knock of a plank, three modes of the board over a short
# resonant tap. f: lowest mode (Hz); decay: seconds to fall 60 dB; bright:
# cutoff of the tap (Hz).
recipe_wood() {
    local out=$1 f decay bright seed
    f=$(param f 190) decay=$(param decay 0.25) bright=$(param bright 3000) seed=$(param seed 1)
    ring body.wav "$f:1:$decay $(calc "$f * 2.71"):0.5:$(calc "$decay * 0.6") $(calc "$f * 4.63"):0.3:$(calc "$decay * 0.35")"
    noise tap.wav whitenoise 0.05 "$seed" bandpass "$(calc "$f * 4")" 2q lowpass "$bright" fade l 0 0.05 0.05
    mix knock.wav body.wav 0.8 tap.wav 0.9
    fx knock.wav "$out" lowpass "$bright" highpass 60
}

# Stone: a hard clack with grit. f: the body's low thump (Hz); decay: length
# of the clack; bright: cutoff of the grit.
recipe_stone() {
    local out=$1 f decay bright seed
    f=$(param f 130) decay=$(param decay 0.15) bright=$(param bright 6000) seed=$(param seed 1)
    noise clack.wav whitenoise "$decay" "$seed" bandpass 2200 0.8q lowpass "$bright" fade l 0 "$decay" "$decay"
    noise grit.wav whitenoise "$(calc "$decay * 2")" "$((seed + 40))" highpass 3000 lowpass "$bright" \
        tremolo 37 90 fade l 0 "$(calc "$decay * 2")" "$(calc "$decay * 2")"
    ring thump.wav "$f:1:$(calc "$decay * 0.8") $(calc "$f * 2.3"):0.4:$(calc "$decay * 0.4")"
    mix "$out" clack.wav 1 grit.wav 0.25 thump.wav 0.7
}

# Ball: a rubber ball's bounce, a thump whose pitch drops as the ball leaves
# the floor. f, f2: the pitch at the hit and at the end (Hz); decay.
recipe_ball() {
    local out=$1 f f2 decay seed
    f=$(param f 170) f2=$(param f2 75) decay=$(param decay 0.25) seed=$(param seed 1)
    render thump.wav 1 synth "$decay" sine "$f/$f2" fade l 0 "$decay" "$decay"
    noise slap.wav whitenoise 0.03 "$seed" lowpass 2500 fade l 0 0.03 0.03
    mix "$out" thump.wav 1 slap.wav 0.35
}

# Stone ball: a heavy ball hitting stone: a deep thump, a stony clack and a
# rattle of grit after it. f, f2: the thump's pitch; decay.
recipe_stoneball() {
    local out=$1 f f2 decay seed t1 t2
    f=$(param f 95) f2=$(param f2 45) decay=$(param decay 0.4) seed=$(param seed 1)
    render thump.wav 1 synth "$decay" sine "$f/$f2" fade l 0 "$decay" "$decay"
    noise clack.wav whitenoise 0.08 "$seed" bandpass 1800 1q fade l 0 0.08 0.08
    { read -r t1; read -r t2; } < <(rand "$seed" 2)
    strike rattle.wav 0.04 "whitenoise whitenoise" "$(calc "0.05 + $t1 * 0.04") $(calc "0.11 + $t2 * 0.05")" \
        bandpass 2600 1.5q fade l 0 0.04 0.04
    mix "$out" thump.wav 1 clack.wav 0.6 rattle.wav 0.25
}

# Bouncer hit: a creature landing on something springy, a rubbery "bwup"
# rising in pitch. f, f2: start and end pitch; decay.
recipe_bouncer() {
    local out=$1 f f2 decay seed
    f=$(param f 180) f2=$(param f2 320) decay=$(param decay 0.3) seed=$(param seed 1)
    glide rise.wav sine "$f" 0.06 "$f2" "$(calc "$decay - 0.06")" "$(calc "$f2 * 0.9")" -- fade l 0 "$decay" "$decay"
    glide over.wav triangle "$(calc "$f * 2")" 0.06 "$(calc "$f2 * 2")" "$(calc "$decay - 0.06")" "$(calc "$f2 * 1.8")" \
        -- fade l 0 "$decay" "$(calc "$decay * 0.6")"
    noise thud.wav brownnoise 0.06 "$seed" lowpass 400 fade l 0 0.06 0.06
    mix "$out" rise.wav 1 over.wav 0.25 thud.wav 0.8
}

# Boing: a spring. Two close tones beat against each other (the wobble) while
# the pitch bends up; the beat slows as the spring settles.
recipe_boing() {
    local out=$1 f decay
    f=$(param f 150) decay=$(param decay 0.9)
    glide a.wav triangle "$f" 0.08 "$(calc "$f * 1.5")" "$(calc "$decay - 0.08")" "$(calc "$f * 1.45")"
    glide b.wav triangle "$(calc "$f * 1.06")" 0.08 "$(calc "$f * 1.58")" "$(calc "$decay - 0.08")" "$(calc "$f * 1.5")"
    mix wobble.wav a.wav 1 b.wav 1
    fx wobble.wav "$out" lowpass 1800 fade l 0 "$decay" "$decay"
}

# Metal: a heavy metal stop, inharmonic partials of a thick plate and a click.
recipe_metal() {
    local out=$1 f decay seed
    f=$(param f 310) decay=$(param decay 0.6) seed=$(param seed 1)
    ring plate.wav "$f:1:$decay $(calc "$f * 2.52"):0.6:$(calc "$decay * 0.7") $(calc "$f * 4.7"):0.4:$(calc "$decay * 0.4") $(calc "$f * 7.3"):0.25:$(calc "$decay * 0.25")"
    noise click.wav whitenoise 0.02 "$seed" highpass 1500 fade l 0 0.02 0.02
    noise clunk.wav brownnoise 0.08 "$((seed + 7))" lowpass 500 fade l 0 0.08 0.08
    mix "$out" plate.wav 0.8 click.wav 0.5 clunk.wav 0.8
}

# Creak: wood rubbing on wood. Stick-slip makes a slow train of pulses whose
# rate rises from f to f2 and falls to f3 per second, jittering as it goes;
# the wood's body colours them. body: the resonance (Hz).
recipe_creak() {
    local out=$1 f f2 f3 body len seed contour
    len=$(calc "$2 / $SR")
    f=$(param f 35) f2=$(param f2 60) f3=$(param f3 40) body=$(param body 900) seed=$(param seed 1)
    contour=$(rand "$seed" 12 | awk -v f="$f" -v g="$f2" -v h="$f3" -v len="$len" '
        { r[NR] = $1 }
        END {
            printf "%s", f; n = 12; step = len / n
            for (i = 1; i <= n; i++) {
                x = i / n; base = (x < 0.45) ? f + (g - f) * x / 0.45 : g + (h - g) * (x - 0.45) / 0.55
                printf " %.5f %.2f", step, base * (0.85 + r[i] * 0.3)
            }
        }')
    # shellcheck disable=SC2086
    glide pulses.wav square $contour -- \
        gain -20 highpass 150 equalizer "$body" 3q 14 equalizer "$(calc "$body * 2.1")" 2q 9 lowpass 5000
    fx pulses.wav "$out" fade h "$(calc "$len * 0.15")" 0 "$(calc "$len * 0.3")"
}
