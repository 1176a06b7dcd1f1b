# Blasts: explosions and the cannon. A crack, a body of low noise that holds
# and then dies (sox's "p" fade), a falling sub tone for the thump, and a
# room to roll around in.

# Explosion: a bomb going off. size stretches the body and lowers it.
recipe_explosion() {
    local out=$1 len seed size body
    len=$(calc "$2 / $SR") seed=$(param seed 1) size=$(param size 1)
    body=$(calc "$len * 0.8")
    noise crack.wav whitenoise 0.06 "$seed" highpass 800 fade l 0 0.06 0.06
    noise boom.wav brownnoise "$body" "$((seed + 3))" lowpass "$(calc "500 / $size")" fade p 0.005 "$body" "$body"
    render sub.wav 1 synth 1.0 sine "$(calc "90 / $size")/28" fade p 0 1.0 1.0
    noise debris.wav whitenoise "$body" "$((seed + 9))" bandpass 2500 1q tremolo 23 80 \
        fade h 0.05 "$body" "$(calc "$body * 0.8")"
    mix all.wav crack.wav 0.3 boom.wav 1.2 sub.wav 0.9 debris.wav 0.12
    fx all.wav "$out" overdrive 6 pad 0 0.4 reverb 30 60 80 100 0 -6
}

# Cannon: a shorter, punchier shot with a thud of the barrel.
recipe_cannon() {
    local out=$1 len seed
    len=$(calc "$2 / $SR") seed=$(param seed 1)
    noise crack.wav whitenoise 0.05 "$seed" highpass 1200 fade l 0 0.05 0.05
    noise blast.wav brownnoise 0.6 "$((seed + 3))" lowpass 900 fade p 0 0.6 0.6
    render sub.wav 1 synth 0.4 sine 130/40 fade p 0 0.4 0.4
    mix all.wav crack.wav 0.5 blast.wav 1.2 sub.wav 1
    fx all.wav "$out" overdrive 4 pad 0 0.5 reverb 40 50 60 100 0 -6
}

# Spirit bomb: a magic blast: a soft boom under a shimmering chord that
# swells and fades, and sparkles falling through it.
recipe_spiritbomb() {
    local out=$1 len seed
    len=$(calc "$2 / $SR") seed=$(param seed 1)
    noise boom.wav brownnoise 1.2 "$seed" lowpass 300 fade l 0.01 1.2 1.2
    render sub.wav 1 synth 0.8 sine 70/30 fade l 0 0.8 0.8
    strike shimmer.wav 1.8 "$(voices_of sine "A4 E5 A5 C#6 E6") $(voices_of sine "A4 E5 A5 C#6 E6" 1.005)" \
        "0 0.02 0.04 0.06 0.08 0 0.02 0.04 0.06 0.08" fade h 0.05 1.8 1.5
    glide fall.wav sine 2400 1.2 500 -- fade h 0.05 1.2 0.9
    mix all.wav boom.wav 1 sub.wav 0.8 shimmer.wav 0.7 fall.wav 0.2
    fx all.wav "$out" flanger 2 3 0 60 0.5 sine reverb 50 50 100 100 10 -4
}
