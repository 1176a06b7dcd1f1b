#!/bin/sh
# Headless speed: each recorded solution (data/levels/solutions) replayed by
# the game binary as the shipped-level tests play it, its simulated time (the
# launch, the level start and the play up to the result panel) against the
# wall time the run took, and against its processor time (user and system,
# which a busy machine leaves alone). Prints one line a solution, the medians
# of RUNS runs.
#
#   bench/replay_speed.sh BUILD_DIR [RUNS]
set -eu
build=${1:?usage: bench/replay_speed.sh BUILD_DIR [RUNS]}
runs=${2:-5}
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for solution in data/levels/solutions/*.txt; do
    name=$(basename "$solution" .txt)
    level=${name%%.*}
    last=$(awk '$1 == "at" && $2 == "level" && $3 > m { m = $3 } END { print m + 0 }' "$solution")
    { cat "$solution"; echo; echo "at level $((last + 15000)) quit"; } > "$work/run.txt"
    : > "$work/ratios"
    : > "$work/cpu"
    i=0
    while [ "$i" -lt "$runs" ]; do
        rm -rf "$work/docs" && mkdir "$work/docs"
        start=$(date +%s%N)
        /usr/bin/time -f '%U %S' -o "$work/time.txt" "$build/spiritportal" --headless --window 480x320 --seed 1 --dev --level "$level" \
            --documents "$work/docs" --trace "$work/trace.txt" --script "$work/run.txt" > /dev/null 2>&1
        wall=$(( ($(date +%s%N) - start) / 1000000 ))
        # The simulated end: the level's start (the trace's "level new") plus the quit's time after it.
        simulated=$(awk -v after=$((last + 15000)) '$2 == "level" && $3 == "new" { t = $1 } END { print t + after }' "$work/trace.txt")
        echo "$simulated $wall" | awk '{ printf "%.1f\n", $1 / ($2 > 0 ? $2 : 1) }' >> "$work/ratios"
        awk -v s="$simulated" '{ c = ($1 + $2) * 1000; printf "%.1f\n", s / (c > 0 ? c : 1) }' "$work/time.txt" >> "$work/cpu"
        i=$((i + 1))
    done
    median=$(sort -n "$work/ratios" | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
    cpu=$(sort -n "$work/cpu" | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
    echo "$name: ${median}x real time by the wall clock, ${cpu}x by processor time (medians of $runs; simulated $simulated ms)"
done
