#!/usr/bin/env bash
# The bot plays the campaign at each skill for each seed and the table of every arena level by skill is
# printed (scripts/campaign-table.py). Every skill but idle plays the whole campaign from a fresh install
# within 9000 s of game time, buying trucks as it goes; idle, which never wins past level 1, plays each
# arena level once from a save where it is the highest open level with the trucks a player owns by then.
# LEVELS="21 30" plays only those levels, each from its own save, at every skill (quicker, for tuning).
# Runs JOBS games at once (default 6). Fails when a skill that drives does not finish the campaign.
# Usage: scripts/campaign.sh BINARY [SKILLS] [SEED...]   (SKILLS: "idle novice player expert" by default)
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-build/brakestorm}; shift || true
skills=${1:-idle novice player expert}; shift || true
seeds=("$@"); [ ${#seeds[@]} -eq 0 ] && seeds=(1 2 3 4 5 6 7 8 9 10)
jobs=${JOBS:-6}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One game: SKILL SEED [LEVEL]; its bot's story goes to $out/SKILL-SEED[-LEVEL].
play() {
  local skill=$1 seed=$2 level=${3:-} dir
  dir=$(mktemp -d)
  local limit=9000 name="$out/$skill-$seed"
  if [ -n "$level" ]; then
    "$here/level-save.sh" "$bin" "$dir" "$level"
    limit=900 name="$name-$level"
  fi
  "$bin" --headless --autoplay --bot-skill "$skill" --seed "$seed" --quit-after "$limit" --data-dir "$dir" >"$name" 2>&1
  rm -rf "$dir"
}
export -f play
export bin here out

start=$(date +%s)
for skill in $skills; do
  for seed in "${seeds[@]}"; do
    if [ -n "${LEVELS:-}" ] || [ "$skill" = idle ]; then
      for level in ${LEVELS:-$(seq 1 30)}; do echo "$skill $seed $level"; done
    else
      echo "$skill $seed"
    fi
  done
done | xargs -P "$jobs" -L 1 bash -c 'play "$@"' _
echo "played in $(($(date +%s) - start)) s of wall time"
python3 "$here/campaign-table.py" "$out"
status=0
for skill in $skills; do
  [ "$skill" = idle ] || [ -n "${LEVELS:-}" ] && continue
  for seed in "${seeds[@]}"; do
    grep -q 'campaign complete' "$out/$skill-$seed" || { echo "$skill, seed $seed: campaign not complete"; status=1; }
  done
done
exit $status
