#!/usr/bin/env bash
# Soaks the game for N seconds of play in a fresh data folder; fails on any broken invariant.
bin=$1; seconds=$2; seed=${3:-5}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin" --headless --monkey "$seconds" --seed "$seed" --data-dir "$dir" 2>"$dir/stderr"
code=$?
grep -E 'invariant broken|ERROR' "$dir/stderr" | head -20
exit $code
