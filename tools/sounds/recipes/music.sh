# Music: the menu loop, the playlist and the cut scene's parts, played by a
# small band of sox synth voices from a chord progression (score.awk writes
# their notes). Parameters:
#   bpm, meter (beats per bar, 4), chords (Dm,Bb,F,C: one per `per` bars,
#   repeated), bars (default: as many as fit before a `tail` of ringing out)
#   parts: the voices and the bars they play, e.g. pad,arp:3-16,kick:5-14;
#     pad, arp, bass, bell (a sparse melody), kick, snare, hat, drone (the
#     root held), air (a breath of wind), hit (a deep drum), riser (a swell
#     into the end of its bars)
#   pad=WAVE, arp=WAVE/STEPS/PATTERN, bell=NOTES PER BAR, kick= snare= hat=
#     hit= (one character per step of a bar, "x" a hit), mix=VOICE:GAIN,...,
#     space (reverberance, 0-100)
# A loop (kind loop) must hold a whole number of bars; what rings past its end
# is wrapped onto its start.
# shellcheck disable=SC2154  # here (the tools folder) and kind come from make_sound.sh

# score VOICE WAVE FROM TO OCT [awk -v ...]: the voice's synth voices and note
# times, two lines, from score.awk.
score() {
    local voice=$1 wave=$2 from=$3 to=$4 oct=$5; shift 5
    awk -f "$here/score.awk" -v voice="$voice" -v wave="$wave" -v beat="$beat" -v meter="$meter" \
        -v chords="$chords" -v per="$per" -v from="$from" -v to="$to" -v oct="$oct" "$@"
}

# play OUT LEN VOICE WAVE FROM TO OCT AWKVARS EFFECT...: renders a voice's notes;
# nothing when it has none.
play() {
    local out=$1 len=$2 voice=$3 wave=$4 from=$5 to=$6 oct=$7 vars=$8; shift 8
    local lines=()
    # shellcheck disable=SC2086
    mapfile -t lines < <(score "$voice" "$wave" "$from" "$to" "$oct" $vars)
    [ -n "${lines[1]// /}" ] || return 0
    strike "$out" "$len" "${lines[0]}" "${lines[1]}" "$@"
}

# layer FILE GAIN PAN: adds a rendered voice to the band (PAN 0 left .. 1 right).
layer() {
    [ -f "$1" ] || return 0
    band_files+=("$1"); band_gains+=("$2"); band_pans+=("$3")
}

# mixgain VOICE DEFAULT: the voice's gain, from mix= when given there.
mixgain() {
    local g
    g=$(tr , '\n' <<< "$(param mix "")" | awk -F: -v v="$1" '$1 == v { print $2 }')
    echo "${g:-$2}"
}

recipe_music() {
    local out=$1 n=$2
    local bpm meter chords per bars tail beat bar span
    bpm=$(param bpm 90) meter=$(param meter 4) chords=$(param chords C,Am,F,G) per=$(param per 1)
    beat=$(printf '%.0f' "$(calc "$SR * 60 / $bpm")") bar=$((beat * meter))
    if [ "$kind" = loop ]; then
        ((n % bar == 0)) || die "a loop of $n samples is not a whole number of $bar-sample bars"
        bars=$((n / bar)) tail=0
    else
        tail=$(samples "$(param tail 3)")
        bars=$(param bars $(((n - tail) / bar)))
    fi
    ((bars > 0)) || die "no bar fits"

    band_files=() band_gains=() band_pans=()
    local part name from to range wave steps pattern len
    for part in $(tr , ' ' <<< "$(param parts pad)"); do
        name=${part%%:*} range=1-$bars
        [[ $part == *:* ]] && range=${part#*:}
        from=${range%-*} to=${range#*-}
        span=$(calc "($to - $from + 1) * $bar / $SR")
        case $name in
            pad)
                wave=$(param pad sawtooth) len=$(calc "$per * $bar / $SR + 1.2")
                local shape=(lowpass 1500 fade h 0.5 "$len" 1.2)
                play pad_l.wav "$len" pad "$wave" "$from" "$to" 4 "" "${shape[@]}"
                play pad_r.wav "$len" pad "$wave" "$from" "$to" 4 "-v detune=1.006" "${shape[@]}"
                layer pad_l.wav "$(mixgain pad 0.5)" 0.15
                layer pad_r.wav "$(mixgain pad 0.5)" 0.85 ;;
            arp)
                IFS=/ read -r wave steps pattern <<< "$(param arp pluck/8/up)"
                len=0.7
                play arp.wav "$len" arp "$wave" "$from" "$to" 5 "-v steps=$steps -v pattern=$pattern" \
                    lowpass 3000 fade l 0 "$len" "$len"
                layer arp.wav "$(mixgain arp 0.6)" 0.35 ;;
            bass)
                len=$(calc "$beat * 0.9 / $SR")
                play bass.wav "$len" bass triangle "$from" "$to" 3 "" lowpass 800 fade h 0.01 "$len" 0.08
                layer bass.wav "$(mixgain bass 0.7)" 0.5 ;;
            bell)
                len=1.5
                play bell0.wav "$len" bell sine "$from" "$to" 6 "-v steps=$(param bell 2) -v seed=$(param seed 1)" \
                    fade l 0 "$len" "$len"
                [ -f bell0.wav ] && fx bell0.wav bell.wav echo 0.8 0.6 "$(calc "$beat * 1500 / $SR")" 0.35
                layer bell.wav "$(mixgain bell 0.4)" 0.7 ;;
            kick)
                play kick.wav 0.3 hits "sine 150/45" "$from" "$to" 0 "-v pattern=$(param kick x...x...x...x...)" \
                    fade l 0 0.3 0.3
                layer kick.wav "$(mixgain kick 0.8)" 0.5 ;;
            snare)
                pattern=$(param snare ....x.......x...)
                play snare_n.wav 0.2 hits whitenoise "$from" "$to" 0 "-v pattern=$pattern" \
                    highpass 900 lowpass 8000 fade l 0 0.2 0.2
                play snare_b.wav 0.1 hits "sine 200/160" "$from" "$to" 0 "-v pattern=$pattern" fade l 0 0.1 0.1
                layer snare_n.wav "$(mixgain snare 0.45)" 0.5
                layer snare_b.wav "$(mixgain snare 0.45)" 0.5 ;;
            hat)
                play hat.wav 0.05 hits whitenoise "$from" "$to" 0 "-v pattern=$(param hat ..x...x...x...x.)" \
                    highpass 7000 fade l 0 0.05 0.05
                layer hat.wav "$(mixgain hat 0.25)" 0.6 ;;
            hit)
                play hit_l.wav 1.8 hits "sine 90/35" "$from" "$to" 0 "-v pattern=$(param hit x...............)" \
                    fade l 0 1.8 1.8
                play hit_n.wav 0.8 hits brownnoise "$from" "$to" 0 "-v pattern=$(param hit x...............)" \
                    lowpass 400 fade l 0 0.8 0.8
                layer hit_l.wav "$(mixgain hit 1)" 0.5
                layer hit_n.wav "$(mixgain hit 1)" 0.5 ;;
            drone)
                drone drone.wav "$span" "$from"
                layer drone.wav "$(mixgain drone 0.6)" 0.5 ;;
            air)
                noise air0.wav pinknoise "$span" "$(param seed 1)" bandpass 1800 0.5q \
                    tremolo "$(calc "1 / ($span / 3)")" 60 fade h 2 "$span" 3 gain -n -6
                at air0.wav air.wav "$(calc "($from - 1) * $bar / $SR")"
                layer air.wav "$(mixgain air 0.25)" 0.5 ;;
            riser)
                noise riser0.wav whitenoise "$span" "$(param seed 1)" highpass 2000 lowpass 9000 \
                    fade q "$(calc "$span - 0.05")" "$span" 0.05 gain -n -6
                at riser0.wav riser.wav "$(calc "($from - 1) * $bar / $SR")"
                layer riser.wav "$(mixgain riser 0.3)" 0.5 ;;
            *) die "no music part '$name'" ;;
        esac
    done
    ((${#band_files[@]} > 0)) || die "the music has no voices"

    # Each voice to both sides by its pan, the gains shared out so the sum
    # cannot clip; then one room for the whole band.
    local left="" right="" total i
    total=$(printf '%s\n' "${band_gains[@]}" | awk '{ s += $1 } END { print s }')
    for i in "${!band_files[@]}"; do
        left+="$((i + 1))v$(calc "${band_gains[$i]} * (1 - ${band_pans[$i]}) / $total"),"
        right+="$((i + 1))v$(calc "${band_gains[$i]} * ${band_pans[$i]} / $total"),"
    done
    if ((${#band_files[@]} == 1)); then
        fx "${band_files[0]}" band.wav remix "${left%,}" "${right%,}"
    else
        "${SOX[@]}" -M "${band_files[@]}" "${FLOAT[@]}" band.wav remix "${left%,}" "${right%,}"
    fi
    fx band.wav room.wav pad 0 2 reverb "$(param space 50)" 50 100 100 10 -4
    if [ "$kind" = loop ]; then
        seam_wrap room.wav "$out" "$n"
    else
        mv room.wav "$out"
    fi
}

# drone OUT SECONDS FROM: the first chord's root and fifth held low, slowly
# breathing, from bar FROM.
drone() {
    local out=$1 len=$2 from=$3 root
    root=$(awk -f "$here/score.awk" -v voice=bass -v wave=x -v beat=1 -v meter=1 -v chords="$chords" -v per=1 -v from=1 -v to=1 -v oct=2 |
        awk 'NR == 1 { print $2 }')
    render "$out.0.wav" 3 synth "$len" sine "$root" sine "$(calc "$root * 1.5")" triangle "$(calc "$root * 2")" \
        remix - tremolo "$(calc "3 / $len")" 40 fade h 2 "$len" 3 gain -n -6
    at "$out.0.wav" "$out" "$(calc "($from - 1) * $bar / $SR")"
    rm -f "$out.0.wav"
}
