#!/usr/bin/env bash
# Runs fuzz targets for a number of inputs each, at most four at a time, on
# copies of their seed corpora, and prints each run's last status line.
#   fuzz/run.sh BUILD_DIR RUNS TARGET...
#   e.g. fuzz/run.sh build-fuzz 1000000 script_reader_fuzz sheet_reader_fuzz
# Findings (crash-*, timeout-*, leak-*) land in BUILD_DIR/fuzz-runs/TARGET/.
set -euo pipefail
build=$1 runs=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
out="$build/fuzz-runs"
run_one() {
    local t=$1 dir="$out/$1" seeds="$here/corpus/${1%_fuzz}"
    mkdir -p "$dir/corpus"
    if [ -d "$seeds" ]; then cp -n "$seeds"/* "$dir/corpus/" 2>/dev/null || true; fi
    (cd "$dir" && "$build/fuzz/$t" -runs="$runs" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 corpus >log.txt 2>&1) || echo "$t: FINDING (see $dir/log.txt)"
    echo "$t: $(grep -E '^(#[0-9]+|Done)' "$dir/log.txt" | tail -1)"
    grep -E 'stat::number_of_executed_units' "$dir/log.txt" | sed "s/^/$t: /"
}
build=$(cd "$build" && pwd)
running=0
for t in "$@"; do
    run_one "$t" &
    running=$((running + 1))
    if [ "$running" -ge 4 ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait
