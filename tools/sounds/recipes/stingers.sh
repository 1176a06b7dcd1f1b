# Stingers: the short pieces of music that end a level or crown a score.

# voices_of WAVE "NOTE..." [DETUNE]: sox synth voices, one per note name.
voices_of() {
    local wave=$1 v="" n
    for n in $2; do v+=" $wave $(calc "$(hz "$n") * ${3:-1}")"; done
    echo "$v"
}

# brass OUT LEN "NOTE..." "TIMES": a bright, slightly detuned horn section;
# each note swells in, holds for LEN and dies away.
brass() {
    local out=$1 len=$2 notes=$3 times=$4 shape
    shape=(lowpass 2200 fade h 0.03 "$len" "$(calc "$len * 0.4")")
    strike "$out.a.wav" "$len" "$(voices_of sawtooth "$notes")" "$times" "${shape[@]}"
    strike "$out.b.wav" "$len" "$(voices_of sawtooth "$notes" 1.006)" "$times" "${shape[@]}"
    mix "$out" "$out.a.wav" 1 "$out.b.wav" 1
    rm -f "$out.a.wav" "$out.b.wav"
}

# Win: a rising major fanfare landing on a held chord, bells over it.
recipe_win() {
    local out=$1
    brass run.wav 0.16 "C5 E5 G5" "0 0.13 0.26"
    brass chord.wav 1.6 "C4 G4 C5 E5 G5 C6" "0.39 0.39 0.39 0.39 0.39 0.39"
    notes_at bells.wav 1.0 "$(hz G6)@0.4 $(hz C7)@0.5 $(hz E7)@0.6 $(hz G7)@0.7"
    mix all.wav run.wav 1 chord.wav 1.3 bells.wav 0.5
    fx all.wav dry.wav pad 0 0.5
    roomy dry.wav "$out"
}

# Lost: the sad trombone: three falling steps and a long wavering last note.
recipe_lost() {
    local out=$1 last
    brass steps.wav 0.34 "G3 F#3 F3" "0 0.4 0.8"
    last=$(hz E3)
    glide low1.wav sawtooth "$(vibrato "$last" 1.3 0.025 5 0.97)" -- lowpass 1400 tremolo 5 40 \
        fade h 0.04 1.3 0.6
    glide low2.wav sawtooth "$(vibrato "$(calc "$last * 1.006")" 1.3 0.025 5 0.97)" -- lowpass 1400 tremolo 5 40 \
        fade h 0.04 1.3 0.6
    mix low.wav low1.wav 1 low2.wav 1
    at low.wav last.wav 1.2
    mix all.wav steps.wav 1 last.wav 1.4
    fx all.wav dry.wav pad 0 0.3
    roomy dry.wav "$out"
}

# High score: quick rising bells and a plucked chord that rings out.
recipe_highscore() {
    local out=$1
    notes_at run.wav 0.7 "$(hz G5)@0 $(hz C6)@0.08 $(hz E6)@0.16 $(hz G6)@0.24 $(hz C7)@0.32"
    strike chord.wav 1.5 "$(voices_of pluck "C5 E5 G5 C6")" "0.32 0.34 0.36 0.38" fade l 0 1.5 1.5
    mix all.wav run.wav 1 chord.wav 0.8
    fx all.wav dry.wav pad 0 0.4
    roomy dry.wav "$out"
}

# Achievement: a swelling chord with bells.
recipe_achievement() {
    local out=$1
    brass chord.wav 1.5 "F4 A4 C5 F5" "0 0 0 0"
    notes_at bells.wav 1.0 "$(hz C6)@0.1 $(hz F6)@0.25 $(hz A6)@0.4"
    mix all.wav chord.wav 1 bells.wav 0.6
    fx all.wav dry.wav pad 0 0.4
    roomy dry.wav "$out"
}
