#!/usr/bin/env bash
# The whole campaign from a fresh install, played by the bot: all 30 arena levels and all 10 stunt
# courses within 9000 s of game time, for each seed given (default 1 to 10). Prints each run's summary,
# its game time and its wall time; fails when a run does not finish the campaign.
# Usage: scripts/campaign.sh [BINARY] [SEED...]
bin=${1:-build/brakestorm}; shift || true
seeds=("$@"); [ ${#seeds[@]} -eq 0 ] && seeds=(1 2 3 4 5 6 7 8 9 10)
status=0
for seed in "${seeds[@]}"; do
  dir=$(mktemp -d)
  start=$(date +%s%N)
  "$bin" --headless --autoplay --seed "$seed" --quit-after 9000 --data-dir "$dir" >"$dir/out" 2>&1
  wall_ms=$(( ($(date +%s%N) - start) / 1000000 ))
  summary=$(grep '^autoplay: [0-9]* frames' "$dir/out")
  printf 'seed %s: %s (wall %d.%03d s)\n' "$seed" "${summary#autoplay: }" $((wall_ms / 1000)) $((wall_ms % 1000))
  grep -q 'campaign complete' "$dir/out" || status=1
  rm -rf "$dir"
done
exit $status
