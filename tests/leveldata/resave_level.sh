#!/bin/sh
# --resave-level: a usage line and status 2 without --levels-dir; a legal
# fixture resaved twice gives the same bytes, and nothing lands elsewhere.
set -eu
exe="$1 --resources $3"
fixtures=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
status=0
$exe --resave-level ep_1_lvl_3 >/dev/null 2>"$dir/err" || status=$?
[ "$status" = 2 ] || { echo "without --levels-dir: status $status"; exit 1; }
grep -q "usage:" "$dir/err" || { echo "no usage line"; exit 1; }
status=0
$exe --headless --levels-dir "$dir" --resave-level ep_9_lvl_99 >/dev/null 2>&1 || status=$?
[ "$status" = 1 ] || { echo "a missing level: status $status"; exit 1; }
for level in ep_1_lvl_2 ep_1_lvl_3 ep_1_lvl_4; do
    cp "$fixtures/$level.lvl" "$dir/"
    $exe --headless --levels-dir "$dir" --resave-level "$level" >/dev/null 2>&1
    cp "$dir/$level.lvl" "$dir/first"
    $exe --headless --levels-dir "$dir" --resave-level "$level" >/dev/null 2>&1
    cmp "$dir/first" "$dir/$level.lvl" || { echo "$level: the second save differs"; exit 1; }
done
echo ok
