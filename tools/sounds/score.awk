# score.awk: the notes of one voice of a piece, for lib.sh's strike.
# Prints two lines: the sox synth voices (one per note) and the start of each
# note in samples. Everything is counted in whole samples, so a loop's bars
# divide it exactly.
#
# Variables (-v): voice (pad, arp, bass, bell, hits), wave (sox synth type),
# beat (samples per beat), meter (beats per bar), chords (comma-separated
# symbols such as Dm, Bbmaj7, Asus4, one per `per` bars, repeated), from, to
# (the bars it plays, counted from 1), oct (its octave), steps (notes per bar:
# arp, bell), pattern (arp: up, down, updown, broken; drums: one character
# per step, "x" a hit), seed, detune (a pitch ratio).

function lcg() { seed = (seed * 48271) % 2147483647; return seed / 2147483647 }

function pitchclass(sym,    l, pc, c) {
    l = index("C D EF G A B", substr(sym, 1, 1))
    if (l == 0) { print "score.awk: bad chord " sym > "/dev/stderr"; exit 1 }
    pc = l - 1; rest = substr(sym, 2)
    c = substr(rest, 1, 1)
    if (c == "#") { pc++; rest = substr(rest, 2) } else if (c == "b") { pc--; rest = substr(rest, 2) }
    return (pc + 12) % 12
}

# The chord's tones as semitones above its root, into iv[1..]; returns the count.
function quality(q) {
    if (q == "") return split("0 4 7", iv, " ")
    if (q == "m") return split("0 3 7", iv, " ")
    if (q == "7") return split("0 4 7 10", iv, " ")
    if (q == "m7") return split("0 3 7 10", iv, " ")
    if (q == "maj7") return split("0 4 7 11", iv, " ")
    if (q == "sus2") return split("0 2 7", iv, " ")
    if (q == "sus4") return split("0 5 7", iv, " ")
    if (q == "add9") return split("0 4 7 14", iv, " ")
    if (q == "madd9") return split("0 3 7 14", iv, " ")
    if (q == "dim") return split("0 3 6", iv, " ")
    print "score.awk: bad chord quality " q > "/dev/stderr"; exit 1
}

# The chord sounding in bar b: its tones folded into the octave from the F
# below octave o upward (smooth voice leading for free), sorted, into tone[];
# its root in that octave into rootnote.
function chord(b, o,    sym, n, i, j, m, lo, t) {
    sym = ch[int((b - 1) / per) % nch + 1]
    root = pitchclass(sym); n = quality(rest)
    lo = 12 * (o + 1) - 7
    rootnote = lo + ((root - lo) % 12 + 12) % 12
    for (i = 1; i <= n; i++) {
        m = root + iv[i]; m = lo + ((m - lo) % 12 + 12) % 12
        tone[i] = m
    }
    for (i = 2; i <= n; i++) for (j = i; j > 1 && tone[j] < tone[j - 1]; j--) { t = tone[j]; tone[j] = tone[j - 1]; tone[j - 1] = t }
    return n
}

function hz(m) { return 440 * 2 ^ ((m - 69) / 12) * detune }

function note(m, t) { voices = voices sprintf(" %s %.3f", wave, hz(m)); times = times sprintf(" %ds", t) }

BEGIN {
    nch = split(chords, ch, ","); bar = beat * meter
    if (detune == "") detune = 1
    seed = (seed * 7 + 11) % 2147483647
    for (b = from; b <= to; b++) {
        start = (b - 1) * bar
        if (voice == "pad" && (b - 1) % per == 0) {
            n = chord(b, oct)
            for (i = 1; i <= n; i++) note(tone[i], start)
            note(rootnote - 12, start)   # the root below gives the chord its floor
        } else if (voice == "arp") {
            n = chord(b, oct)
            for (s = 0; s < steps; s++) {
                k = s % (2 * n)                                   # up two octaves
                if (pattern == "down") k = 2 * n - 1 - k
                else if (pattern == "updown") { k = s % (4 * n - 2); if (k >= 2 * n) k = 4 * n - 2 - k }
                else if (pattern == "broken") k = (s % 2) ? (s + 2) % (2 * n) : int(s / 2) % n
                m = tone[k % n + 1] + 12 * int(k / n)
                note(m, start + int(s * bar / steps))
            }
        } else if (voice == "bass") {
            n = chord(b, oct)
            fifth = rootnote; for (i = 1; i <= n; i++) if ((tone[i] - rootnote + 12) % 12 == 7) fifth = tone[i]
            for (s = 0; s < meter; s++) note((s == meter - 2 && meter > 2) ? fifth : rootnote, start + s * beat)
        } else if (voice == "bell") {
            n = chord(b, oct)
            for (s = 0; s < 8; s++) if (lcg() < steps / 8) note(tone[int(lcg() * n) + 1] + 12 * (lcg() < 0.3), start + int(s * bar / 8))
        } else if (voice == "hits") {
            len = length(pattern)
            for (s = 0; s < len; s++) if (substr(pattern, s + 1, 1) == "x") {
                voices = voices " " wave; times = times sprintf(" %ds", start + int(s * bar / len))
            }
        }
    }
    print voices; print times
}
