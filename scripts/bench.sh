#!/usr/bin/env bash
# Runs every benchmark in a process of its own, so that each one's peak_MB is its own: in one process a
# benchmark starts with what the ones before it left resident (the GL driver's code, filled caches).
# Usage: scripts/bench.sh BENCH_BINARY [benchmark flags...]; a --benchmark_filter picks which run.
set -euo pipefail
bin=$1
shift

mapfile -t names < <("$bin" "$@" --benchmark_list_tests=true)
if [ ${#names[@]} -eq 0 ]; then
  echo "bench: no benchmark matches" >&2
  exit 1
fi
width=0
for name in "${names[@]}"; do [ ${#name} -gt $width ] && width=${#name}; done

out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
status=0
first=1
for name in "${names[@]}"; do
  # The exact name as a pattern; the last --benchmark_filter given is the one that holds.
  pattern="^$(printf '%s' "$name" | sed 's/[][\.^$*+?(){}|]/\\&/g')\$"
  code=0
  "$bin" "$@" --benchmark_filter="$pattern" >"$out" 2>"$err" || code=$?
  if [ $first -eq 1 ]; then
    cat "$err" >&2
    printf '%-*s %13s %13s %10s\n' "$width" Benchmark Time CPU Iterations
  else
    # The machine's description was printed by the first run.
    grep -Ev '^(Running |Run on |CPU Caches:|  L[0-9] |Load Average:|\*\*\*WARNING\*\*\* Library was built|[0-9]{4}-[0-9]{2}-[0-9]{2}T)' "$err" >&2 || true
  fi
  first=0
  # Each run pads the names to its own longest one: line them all up.
  awk -v w="$width" '
    /^-+$/ || /^Benchmark +Time/ { next }
    /^BM_/ && $3 ~ /^(ns|us|ms|s)$/ {
      rest = ""
      for (i = 7; i <= NF; ++i) rest = rest " " $i
      printf "%-*s %10s %-2s %10s %-2s %10s%s\n", w, $1, $2, $3, $4, $5, $6, rest
      next
    }
    { print }' "$out"
  [ $code -eq 0 ] || status=$code
done
exit $status
