# Shared helpers for the sound recipes: sox wrappers that always work at one
# rate in 32-bit float, seeded noise and numbers, note names, pitch glides,
# struck partials, timed copies of a note, and loop seams.
# Sourced by make_sound.sh; every helper writes its result to a named file.

SR=44100
# -D: no dither and -R: sox's fixed random seed, so every run gives the same
# bytes; one thread so the order of the noise draws never changes. sox clips
# at full scale even in float files, so the helpers keep headroom;
# SOX_VERBOSITY=2 shows its clipping warnings while a recipe is tuned.
SOX=(sox -D -R --single-threaded -q "-V${SOX_VERBOSITY:-1}")
FLOAT=(-e floating-point -b 32)

die() { echo "make_sound: $*" >&2; exit 1; }

# calc EXPR: floating-point arithmetic through awk.
calc() { awk "BEGIN { printf \"%.6f\", $* }"; }

# samples TIME: a time in seconds ("0.25") or samples ("11025s") as samples.
samples() {
    case $1 in
        *s) echo "${1%s}" ;;
        *) awk -v t="$1" -v r="$SR" 'BEGIN { printf "%d", t * r + 0.5 }' ;;
    esac
}

# render OUT CHANNELS EFFECT...: audio made from nothing by the effects.
render() {
    local out=$1 ch=$2; shift 2
    "${SOX[@]}" -r "$SR" -c "$ch" -n "${FLOAT[@]}" "$out" "$@"
}

# fx IN OUT EFFECT...
fx() {
    local in=$1 out=$2; shift 2
    "${SOX[@]}" "$in" "${FLOAT[@]}" "$out" "$@"
}

# mix OUT IN VOLUME [IN VOLUME]...: the sum of the inputs at their volumes,
# divided by their number so that it cannot clip (the shorter are padded).
mix() {
    local out=$1; shift
    local args=() k=$(($# / 2))
    while (($#)); do args+=(-v "$(calc "$2 / $k")" "$1"); shift 2; done
    if ((k == 1)); then
        "${SOX[@]}" "${args[@]}" "${FLOAT[@]}" "$out"
    else
        "${SOX[@]}" -m "${args[@]}" "${FLOAT[@]}" "$out"
    fi
}

# join OUT IN...: one after the other.
join() {
    local out=$1; shift
    "${SOX[@]}" "$@" "${FLOAT[@]}" "$out"
}

# fit IN OUT N: IN cut or padded with silence to exactly N samples.
fit() {
    local got
    got=$(soxi -s "$1")
    fx "$1" "$2" pad 0 "$((got < $3 ? $3 - got : 0))s" trim 0 "$3s"
}

# at IN OUT SECONDS: IN delayed by SECONDS of silence.
at() { fx "$1" "$2" pad "$3"; }

# noise OUT TYPE LENGTH SEED EFFECT...: noise of sox's kind TYPE (whitenoise,
# pinknoise, brownnoise). sox -R always draws the same stream, so the seed
# picks where in that stream the sound starts: sounds of one family differ.
noise() {
    local out=$1 type=$2 len=$3 seed=$4; shift 4
    local skip=$((seed * 7919)) n
    n=$(samples "$len")
    render "$out" 1 synth "$((n + skip))s" "$type" trim "${skip}s" gain -6 "$@"
}

# rand SEED COUNT: COUNT numbers in [0, 1) from a Park-Miller generator, one a
# line; the same on every machine (bash's RANDOM changed between versions).
rand() {
    awk -v s="$1" -v n="$2" 'BEGIN {
        s = (s * 7 + 11) % 2147483647; if (s <= 0) s += 2147483646
        for (i = 0; i < n; i++) { s = (s * 48271) % 2147483647; printf "%.6f\n", s / 2147483647 }
    }'
}

# hz NOTE: the frequency of a note name such as A4, C#5 or Bb2.
hz() {
    awk -v n="$1" 'BEGIN {
        split("9 11 0 2 4 5 7", base, " ")   # A B C D E F G
        l = index("ABCDEFG", substr(n, 1, 1)); if (l == 0) exit 1
        s = base[l]; rest = substr(n, 2)
        while (substr(rest, 1, 1) == "#" || substr(rest, 1, 1) == "b") {
            s += (substr(rest, 1, 1) == "#") ? 1 : -1; rest = substr(rest, 2)
        }
        printf "%.4f", 440 * 2 ^ ((s - 9 + 12 * (rest - 4)) / 12)
    }' || die "bad note '$1'"
}

# Loop seams. A loop is rendered a little longer than its length N; the extra
# tail then goes onto the head, so the last sample runs on into the first.

# seam_wrap IN OUT N: adds everything past N onto the start (ringing notes and
# echoes carry over into the next pass), then cuts to exactly N samples.
seam_wrap() {
    local in=$1 out=$2 n=$3
    if [ "$(soxi -s "$in")" -le "$n" ]; then
        fit "$in" "$out" "$n"
        return
    fi
    fx "$in" "$out.head.wav" trim 0 "${n}s"
    fx "$in" "$out.tail.wav" trim "${n}s"
    mix "$out.sum.wav" "$out.head.wav" 1 "$out.tail.wav" 1
    fx "$out.sum.wav" "$out" trim 0 "${n}s"
    rm -f "$out.head.wav" "$out.tail.wav" "$out.sum.wav"
}

# seam_xfade IN OUT N F: for continuous textures (noise beds). The F samples
# past N fade out over the first F samples while the start fades in, with
# equal-power curves; IN must be at least N + F samples long.
seam_xfade() {
    local in=$1 out=$2 n=$3 f=$4
    fx "$in" "$out.in.wav" trim 0 "${f}s" fade q "${f}s"
    fx "$in" "$out.out.wav" trim "${n}s" "${f}s" fade q 0 "${f}s" "${f}s"
    fx "$in" "$out.body.wav" trim "${f}s" "$((n - f))s"
    # at full volume each (not through mix), so that the head meets the body
    "${SOX[@]}" -m -v 1 "$out.in.wav" -v 1 "$out.out.wav" "${FLOAT[@]}" "$out.head.wav"
    join "$out" "$out.head.wav" "$out.body.wav"
    rm -f "$out.in.wav" "$out.out.wav" "$out.body.wav" "$out.head.wav"
}

# glide OUT WAVE F0 T1 F1 [T2 F2]... [-- EFFECT...]: a tone of sox's wave type
# (sine, sawtooth, square...) whose pitch moves linearly from each breakpoint
# to the next over Ti seconds; the phase is carried across the joins, so the
# contour has no clicks. Voices get their inflection and vibrato from this.
glide() {
    local out=$1 wave=$2; shift 2
    local points=() effects=()
    while (($#)) && [ "$1" != -- ]; do points+=("$1"); shift; done
    (($#)) && { shift; effects=("$@"); }
    local specs=()
    mapfile -t specs < <(awk -v w="$wave" -v r="$SR" -v pts="${points[*]}" 'BEGIN {
        n = split(pts, a, " "); f = a[1]; ph = 0
        for (i = 2; i < n; i += 2) {
            len = int(a[i] * r + 0.5); g = a[i + 1]
            printf "synth %ds %s %s:%s 0 %.4f\n", len, w, f, g, ph * 100
            ph += (f + g) / 2 * len / r; ph -= int(ph); f = g
        }
    }')
    ((${#specs[@]} > 0)) || die "glide: no segments"
    local inputs=() s
    for s in "${specs[@]}"; do inputs+=("|${SOX[*]} -r $SR -c 1 -n -p $s"); done
    "${SOX[@]}" "${inputs[@]}" "${FLOAT[@]}" "$out" gain -6 "${effects[@]}"
}

# ring OUT "FREQ:AMP:DECAY ..." [EFFECT...]: struck partials, each a sine that
# dies away exponentially, 60 dB down after DECAY seconds (sox's "l" fade
# falls 100 dB over its length); the partials of bells, bars and boards.
ring() {
    local out=$1 list=$2; shift 2
    local args=() i=0 f a d len
    for p in $list; do
        IFS=: read -r f a d <<< "$p"
        len=$(calc "$d * 100 / 60")
        render "$out.$i.wav" 1 synth "$len" sine "$f" fade l 0 "$len" "$len"
        args+=("$out.$i.wav" "$a"); i=$((i + 1))
    done
    mix "$out.sum.wav" "${args[@]}"
    fx "$out.sum.wav" "$out" "$@"
    rm -f "$out".*.wav
}

# Events: many copies of one short sound at given times, rendered by sox in
# one run per group of copies (one channel per copy, each delayed to its
# start, then summed).

# strike OUT LENGTH "SYNTH ARGS PER COPY" TIMES EFFECT...: the synth arguments
# hold one voice per copy (e.g. "pluck 440 pluck 550"); TIMES lists the start
# of each copy in seconds or samples ("13230s"), in order; the effects shape
# every copy before the delay. The sum peaks at -6 dBFS.
strike() {
    local out=$1 len=$2 voices=$3 times=$4; shift 4
    local n
    n=$(wc -w <<< "$times")
    ((n > 0)) || die "strike: no times"
    # Every channel runs to the end of the group, so long pieces are cut into
    # groups of a few dozen copies, each rendered from its own first start.
    local groups=()
    mapfile -t groups < <(awk -v r="$SR" -v v="$voices" -v t="$times" -v size=24 'BEGIN {
        nt = split(t, tt, " "); nv = split(v, vv, " "); per = nv / nt
        for (i = 1; i <= nt; i++) at[i] = (tt[i] ~ /s$/) ? substr(tt[i], 1, length(tt[i]) - 1) + 0 : int(tt[i] * r + 0.5)
        for (g = 1; g <= nt; g += size) {
            line = at[g] "|"
            for (i = g; i < g + size && i <= nt; i++) for (j = 1; j <= per; j++) line = line " " vv[(i - 1) * per + j]
            line = line "|"
            for (i = g; i < g + size && i <= nt; i++) line = line " " (at[i] - at[g]) "s"
            print line
        }
    }')
    local parts=() k=0 first gv gt c
    for g in "${groups[@]}"; do
        IFS='|' read -r first gv gt <<< "$g"
        c=$(wc -w <<< "$gt")
        # shellcheck disable=SC2086
        render "$out.g$k.wav" "$c" synth "$len" $gv gain -6 "$@" delay $gt remix - pad "${first}s"
        parts+=("$out.g$k.wav" 1); k=$((k + 1))
    done
    mix "$out.sum.wav" "${parts[@]}"
    fx "$out.sum.wav" "$out" gain -n -6
    rm -f "$out".g*.wav "$out.sum.wav"
}
