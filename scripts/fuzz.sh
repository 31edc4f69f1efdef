#!/usr/bin/env bash
# Runs one libFuzzer target of build-fuzz/ for SECONDS over its seed corpus (fuzz/corpus/NAME, read
# only) and a working corpus (build-fuzz/corpus/NAME, where new inputs go), then prints one summary
# line: executions, the coverage reached (cov: and ft:) and any crash file. Full output in
# build-fuzz/NAME.log.
set -uo pipefail
name=$1 seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-fuzz
mkdir -p "$out/corpus/$name" "$out/artifacts"
"$out/$name" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$out/artifacts/$name-" "$out/corpus/$name" "$root/fuzz/corpus/$name" >"$out/$name.log" 2>&1
rc=$?
execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$name.log" | grep -o '[0-9]*$')
cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$out/$name.log" | tail -1)
crash=$(grep -oE "(crash|leak|timeout|oom)-[0-9a-f]+" "$out/$name.log" | head -1)
echo "$name: ${execs:-?} executions, ${cov:-no coverage line}${crash:+, found $out/artifacts/$name-$crash}, exit $rc"
exit $rc
