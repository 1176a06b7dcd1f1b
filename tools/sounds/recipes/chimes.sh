# Chimes: wisps, tokens and stars, the bright rewards. Bells are struck
# partials; a reverb gives them room to ring.

# bell OUT FREQ DECAY: a small bell: its partials decay faster the higher they
# are; a 2 ms strike keeps the onset from splattering into a click.
bell() {
    ring "$1" "$2:1:$3 $(calc "$2 * 2.0"):0.35:$(calc "$3 * 0.6") $(calc "$2 * 3.01"):0.2:$(calc "$3 * 0.4") $(calc "$2 * 4.17"):0.12:$(calc "$3 * 0.25")" \
        fade h 0.002
}

# roomy IN OUT: a soft reverb, inside the sound's own length.
roomy() { fx "$1" "$2" reverb 40 50 60 100 10 -3; }

# notes_at OUT DECAY "FREQ@SECONDS ...": bells placed in time.
notes_at() {
    local out=$1 decay=$2 parts=() i=0 f t
    for nt in $3; do
        f=${nt%@*} t=${nt#*@}
        bell "note$i.wav" "$f" "$decay"
        at "note$i.wav" "note$i.at.wav" "$t"
        parts+=("note$i.at.wav" 1); i=$((i + 1))
    done
    mix "$out" "${parts[@]}"
}

# Wisp: a soft glassy chime with a shimmer of a slightly detuned twin.
# note: its pitch (a note name).
recipe_wisp() {
    local out=$1 f
    f=$(hz "$(param note E6)")
    bell a.wav "$f" 0.9
    bell b.wav "$(calc "$f * 1.004")" 0.9
    mix both.wav a.wav 1 b.wav 0.7
    fx both.wav dry.wav pad 0 0.3
    roomy dry.wav "$out"
}

# Token: a gem picked up, or a button pressed: a click and two quick bright
# notes. note, note2: the two pitches.
recipe_token() {
    local out=$1 f f2 seed
    f=$(hz "$(param note B5)") f2=$(hz "$(param note2 E6)") seed=$(param seed 1)
    ring one.wav "$f:1:0.12 $(calc "$f * 3"):0.15:0.06"
    ring two.wav "$f2:1:0.25 $(calc "$f2 * 3"):0.15:0.1"
    at two.wav two2.wav 0.055
    noise tick.wav whitenoise 0.008 "$seed" highpass 3000 fade l 0 0.008 0.008
    mix "$out" one.wav 0.8 two2.wav 1 tick.wav 0.6
}

# Star: a star of the tally lighting up: a bell and sparkles above it.
recipe_star() {
    local out=$1 f seed times="" voices="" r i=0
    f=$(hz "$(param note E6)") seed=$(param seed 1)
    bell main.wav "$f" 1.2
    while read -r r; do
        if ((i % 2 == 0)); then times+=" $(calc "0.03 + $r * 0.4")"; else voices+=" sine $(calc "$f * (2 + $r * 2)")"; fi
        i=$((i + 1))
    done < <(rand "$seed" 16)
    strike sparkle.wav 0.15 "$voices" "$times" fade h 0.002 fade l 0 0.15 0.15
    mix both.wav main.wav 1 sparkle.wav 0.3
    fx both.wav dry.wav pad 0 0.2
    roomy dry.wav "$out"
}

# Arpeggio of bells: notes (note names, comma-separated) step apart.
recipe_bells() {
    local out=$1 step list="" t=0 n
    step=$(param step 0.07)
    for n in $(tr , ' ' <<< "$(param notes C6,E6,G6,C7)"); do
        list+=" $(hz "$n")@$t"; t=$(calc "$t + $step")
    done
    notes_at arp.wav "$(param decay 0.8)" "$list"
    fx arp.wav dry.wav pad 0 0.3
    roomy dry.wav "$out"
}

# Captured: a spirit caught: a glow that rises into a bloom of bells.
recipe_captured() {
    local out=$1 len
    len=$(calc "$2 / $SR")
    glide rise1.wav sine 300 0.5 1200 0.1 1150 -- fade h 0.1 0.6 0.2
    glide rise2.wav sine 303 0.5 1212 0.1 1160 -- fade h 0.1 0.6 0.2
    mix rise.wav rise1.wav 1 rise2.wav 1
    notes_at bloom.wav 1.1 "$(hz C6)@0.45 $(hz E6)@0.5 $(hz G6)@0.55 $(hz D7)@0.6"
    mix both.wav rise.wav 0.7 bloom.wav 1
    fx both.wav dry.wav pad 0 0.2 chorus 0.7 0.9 45 0.3 0.4 2 -s
    roomy dry.wav "$out"
}

# Escaped: a spirit getting away: a ghostly "whoo" sliding up and a rush of
# air that fades into the distance.
recipe_escaped() {
    local out=$1 len seed contour
    len=$(calc "$2 / $SR") seed=$(param seed 1)
    contour=$(vibrato 420 "$len" 0.02 5 2.2)
    voice whoo.wav u 1.3 "$contour" fade h 0.15 "$len" "$(calc "$len * 0.6")"
    # shellcheck disable=SC2086
    glide ghost.wav sine $contour -- fade h 0.15 "$len" "$(calc "$len * 0.6")"
    noise air.wav pinknoise "$len" "$seed" bandpass 1200 1.5q fade h 0.2 "$len" "$(calc "$len * 0.7")"
    mix both.wav whoo.wav 0.8 ghost.wav 1 air.wav 0.3
    roomy both.wav "$out"
}
