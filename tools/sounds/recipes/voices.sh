# Creature voices: a buzzing source (the vocal folds) whose pitch follows a
# contour, coloured by a vowel's three formants. size scales the formants, so
# small creatures sound small (size 1.3) and big ones big (0.8).

# formants VOWEL: the vowel's three formants (Hz).
formants() {
    case $1 in
        a) echo 800 1200 2500 ;;
        e) echo 500 1800 2500 ;;
        i) echo 300 2300 3000 ;;
        o) echo 500 900 2400 ;;
        u) echo 350 700 2400 ;;
        n) echo 250 1000 2200 ;;   # nasal, for snouts
        *) die "no vowel '$1'" ;;
    esac
}

# voice OUT VOWEL SIZE "F0 T1 F1 ..." EFFECT...: the contour as in glide; the
# source passes through the formants side by side, the higher ones weaker.
voice() {
    local out=$1 vowel=$2 size=$3 contour=$4; shift 4
    local f1 f2 f3
    read -r f1 f2 f3 <<< "$(formants "$vowel")"
    # shellcheck disable=SC2086
    glide "$out.src.wav" sawtooth $contour -- gain -12
    fx "$out.src.wav" "$out.1.wav" bandpass "$(calc "$f1 * $size")" 4q
    fx "$out.src.wav" "$out.2.wav" bandpass "$(calc "$f2 * $size")" 6q
    fx "$out.src.wav" "$out.3.wav" bandpass "$(calc "$f3 * $size")" 8q
    mix "$out.sum.wav" "$out.1.wav" 1 "$out.2.wav" 0.6 "$out.3.wav" 0.35 "$out.src.wav" 0.04
    fx "$out.sum.wav" "$out" highpass 120 lowpass 6000 "$@"
    rm -f "$out".?.wav "$out.src.wav" "$out.sum.wav"
}

# morph OUT VOWEL1 VOWEL2 SIZE CONTOUR: one utterance moving from one vowel to
# the other ("mee-ow"), two renders cross-faded over its whole length.
morph() {
    local out=$1 v1=$2 v2=$3 size=$4 contour=$5 len
    voice "$out.1.wav" "$v1" "$size" "$contour"
    len=$(soxi -D "$out.1.wav")
    fx "$out.1.wav" "$out.a.wav" fade h 0 "$len" "$len"
    voice "$out.2.wav" "$v2" "$size" "$contour" fade h "$len"
    mix "$out" "$out.a.wav" 1 "$out.2.wav" 1
    rm -f "$out".[12a].wav
}

# vibrato F0 LEN DEPTH RATE END: contour points of a pitch that wavers by
# DEPTH (a ratio) RATE times a second while it slides to END times F0.
vibrato() {
    awk -v f="$1" -v len="$2" -v d="$3" -v r="$4" -v fall="$5" 'BEGIN {
        n = int(len * r * 2); if (n < 1) n = 1; step = len / n
        printf "%s", f
        for (i = 1; i <= n; i++) {
            g = f * (1 + (fall - 1) * i / n) * (i % 2 ? 1 + d : 1 - d)
            if (i == n) g = f * fall
            printf " %.5f %.2f", step, g
        }
    }'
}

# Laugh: "heh-heh-heh", syllables of falling pitch, each starting a little
# lower than the last. f: first pitch; n: syllables; rate: per second.
recipe_laugh() {
    local out=$1 f n rate vowel size seed contour len t
    f=$(param f 420) n=$(param n 5) rate=$(param rate 7) vowel=$(param vowel e) size=$(param size 1.2) seed=$(param seed 1)
    contour=$(awk -v f="$f" -v n="$n" -v r="$rate" 'BEGIN {
        t = 1 / r; p = f; printf "%s", p
        for (k = 0; k < n; k++) {
            printf " %.4f %.2f", t * 0.9, p * 0.82
            p = f * (1 - 0.06 * (k + 1)); printf " %.4f %.2f", t * 0.1, p
        }
    }')
    len=$(calc "$n / $rate")
    voice laugh.wav "$vowel" "$size" "$contour" synth "$len" trapezium amod "$rate" 0 0 8 45 70
    noise breath.wav pinknoise "$len" "$seed" highpass 1500 lowpass 6000 synth "$len" trapezium amod "$rate" 0 0 8 45 70
    mix "$out" laugh.wav 1 breath.wav 0.12
    t=$(calc "$len * 0.4")
    fx "$out" laugh2.wav fade h 0 "$len" "$t"
    mv laugh2.wav "$out"
}

# Grunt: a snouted creature's oink or snort: a nasal buzz with a rough
# flutter. f, f2, f3: pitch at start, middle and end; n: how many grunts.
recipe_grunt() {
    local out=$1 f f2 f3 n len each size rough gap
    f=$(param f 150) f2=$(param f2 190) f3=$(param f3 120) n=$(param n 1) size=$(param size 1) rough=$(param rough 35)
    len=$(calc "$2 / $SR") gap=$(param gap 0.06)
    each=$(calc "($len - $gap * ($n - 1)) / $n")
    voice one.wav n "$size" "$f $(calc "$each * 0.3") $f2 $(calc "$each * 0.7") $f3" \
        tremolo "$rough" 70 fade h 0.02 "$each" "$(calc "$each * 0.5")"
    local parts=() k
    for ((k = 0; k < n; k++)); do
        at one.wav "one.$k.wav" "$(calc "$k * ($each + $gap)")"
        parts+=("one.$k.wav" 1)
    done
    mix "$out" "${parts[@]}"
}

# Snort: a short-snouted creature's snuffle: breathy bursts through the nose
# and a low grumble under them.
recipe_snort() {
    local out=$1 seed len
    seed=$(param seed 1) len=$(calc "$2 / $SR")
    noise air.wav pinknoise "$len" "$seed" bandpass 900 1.5q tremolo 11 95 fade h 0.02 "$len" 0.15
    voice grumble.wav n 0.9 "110 $(calc "$len * 0.5") 130 $(calc "$len * 0.5") 95" tremolo 28 80 \
        fade h 0.05 "$len" 0.15
    mix "$out" air.wav 1 grumble.wav 0.7
}

# Mew: a cat-like creature's call, rising then falling while the mouth opens
# from one vowel to another. f, f2, f3: pitch at start, peak and end.
recipe_mew() {
    local out=$1 f f2 f3 v1 v2 size len
    f=$(param f 500) f2=$(param f2 750) f3=$(param f3 450) v1=$(param v1 i) v2=$(param v2 u) size=$(param size 1.3)
    len=$(calc "$2 / $SR")
    morph mew.wav "$v1" "$v2" "$size" "$f $(calc "$len * 0.4") $f2 $(calc "$len * 0.6") $f3"
    fx mew.wav "$out" fade h 0.04 "$(calc "$len * 0.9")" "$(calc "$len * 0.3")"
}

# Cry: a creature hurt or killed: a yelp that wavers and falls away.
# f: first pitch; fall: end pitch as a ratio; vowel.
recipe_cry() {
    local out=$1 f fall vowel size len seed
    f=$(param f 500) fall=$(param fall 0.6) vowel=$(param vowel a) size=$(param size 1.1) seed=$(param seed 1)
    len=$(calc "$2 / $SR")
    # a quick scoop up into the held, wavering note
    voice cry.wav "$vowel" "$size" "$(calc "$f * 0.8") 0.04 $(vibrato "$f" "$(calc "$len - 0.1")" 0.03 6 "$fall")"
    noise rasp.wav pinknoise "$len" "$seed" highpass 1200 lowpass 5000
    mix both.wav cry.wav 1 rasp.wav 0.08
    fx both.wav "$out" fade h 0.02 "$(calc "$len * 0.9")" "$(calc "$len * 0.5")"
}

# Hit: a creature struck: a body thump and a short "oof".
recipe_hit() {
    local out=$1 f seed
    f=$(param f 220) seed=$(param seed 1)
    render thump.wav 1 synth 0.18 sine 120/55 fade l 0 0.18 0.18
    noise smack.wav whitenoise 0.04 "$seed" bandpass 1200 1q fade l 0 0.04 0.04
    voice oof.wav "$(param vowel u)" 1.1 "$f 0.05 $(calc "$f * 1.1") 0.12 $(calc "$f * 0.75")" fade h 0.01 0.17 0.1
    at oof.wav oof2.wav 0.03
    mix "$out" thump.wav 1 smack.wav 0.5 oof2.wav 0.8
}

# Hop: a springy creature's bounce: a rubbery rise and a little "hup".
recipe_hop() {
    local out=$1 seed
    seed=$(param seed 1)
    glide spring.wav sine 180 0.1 520 0.15 480 -- fade l 0 0.25 0.25
    noise squish.wav pinknoise 0.08 "$seed" lowpass 900 fade h 0.01 0.08 0.06
    voice hup.wav u 1.4 "380 0.05 520 0.07 470" fade h 0.01 0.12 0.05
    at hup.wav hup2.wav 0.05
    mix "$out" spring.wav 1 squish.wav 0.6 hup2.wav 0.5
}

# Flap: one wing beat, a soft rush of air. f: its centre (Hz).
recipe_flap() {
    local out=$1 f seed len
    f=$(param f 600) seed=$(param seed 1) len=$(calc "$2 / $SR")
    noise rush.wav pinknoise "$len" "$seed" bandpass "$f" 1q fade q "$(calc "$len * 0.35")" "$len" "$(calc "$len * 0.6")"
    render whump.wav 1 synth 0.12 sine 140/80 fade h 0.03 0.12 0.08
    at whump.wav whump2.wav "$(calc "$len * 0.25")"
    mix "$out" rush.wav 1 whump2.wav 0.35
}
