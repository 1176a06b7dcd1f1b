# MP3 encoding with lame. lame writes a LAME tag (in its first, silent frame)
# that gives the encoder's delay and padding, so the decoder drops them and a
# sound decodes to exactly the samples it was made from.

LAME=(lame --quiet --noreplaygain -V 2)

# encode IN.wav OUT.mp3
encode() { "${LAME[@]}" "$1" "$2"; }

# A loop's first and last samples would be coded against the silence the
# encoder pads with, which smears a faint tick over the seam. So the loop is
# coded with CONTEXT samples of itself on each side (its end before it, its
# start after it), and the tag's delay and padding are widened to drop them.
CONTEXT=2048

# encode_loop IN.wav OUT.mp3
encode_loop() {
    local in=$1 out=$2 n
    n=$(soxi -s "$in")
    ((n > CONTEXT)) || die "a loop of $n samples is too short to wrap"
    sox -D -q "$in" "$in.before.wav" trim "$((n - CONTEXT))s"
    sox -D -q "$in" "$in.after.wav" trim 0 "${CONTEXT}s"
    sox -D -q "$in.before.wav" "$in" "$in.after.wav" "$in.wrapped.wav"
    "${LAME[@]}" "$in.wrapped.wav" "$out"
    rm -f "$in.before.wav" "$in.after.wav" "$in.wrapped.wav"
    widen_lame_tag "$out" "$CONTEXT" "$CONTEXT"
}

# widen_lame_tag FILE MORE_DELAY MORE_PADDING: adds to the delay and padding
# in the LAME tag and rewrites the tag's CRC-16 (over every byte of the frame
# before it), as decoders that check it expect.
widen_lame_tag() {
    local file=$1 more_delay=$2 more_pad=$3
    local -a b
    read -r -a b <<< "$(od -An -tu1 -v -N 512 "$file" | tr -s ' \n' '  ')"
    ((b[0] == 255)) || die "$file does not start with its LAME frame"
    # The Xing or Info header follows the frame's side information; the LAME
    # tag follows its 120 bytes.
    local i x=-1
    for ((i = 4; i < 60; i++)); do
        if { ((b[i] == 88 && b[i + 1] == 105 && b[i + 2] == 110 && b[i + 3] == 103)) ||    # Xing
            ((b[i] == 73 && b[i + 1] == 110 && b[i + 2] == 102 && b[i + 3] == 111)); }; then # Info
            x=$i
            break
        fi
    done
    ((x >= 0)) || die "$file has no Xing or Info header"
    local t=$((x + 120))
    ((b[t] == 76 && b[t + 1] == 65 && b[t + 2] == 77 && b[t + 3] == 69)) || die "$file has no LAME tag"
    local d=$((t + 21)) delay pad
    delay=$(((b[d] << 4) | (b[d + 1] >> 4) ))
    pad=$((((b[d + 1] & 15) << 8) | b[d + 2]))
    delay=$((delay + more_delay)) pad=$((pad + more_pad))
    ((delay < 4096 && pad < 4096)) || die "$file: delay $delay or padding $pad does not fit the LAME tag"
    b[d]=$((delay >> 4)) b[d + 1]=$((((delay & 15) << 4) | (pad >> 8))) b[d + 2]=$((pad & 255))
    # CRC-16 (polynomial 0x8005, reflected) of the frame up to the tag's CRC
    local crc=0 k c=$((t + 34))
    for ((i = 0; i < c; i++)); do
        crc=$((crc ^ b[i]))
        for ((k = 0; k < 8; k++)); do crc=$(((crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1)); done
    done
    b[c]=$((crc >> 8)) b[c + 1]=$((crc & 255))
    local bytes=""
    for ((i = d; i <= c + 1; i++)); do bytes+=$(printf '\\x%02x' "${b[i]}"); done
    # shellcheck disable=SC2059
    printf "$bytes" | dd of="$file" bs=1 seek="$d" conv=notrunc status=none
}
