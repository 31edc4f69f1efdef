#!/usr/bin/env bash
# Writes a save in DIR where arena level LEVEL is the highest open one, the stunt grid is done (so the
# bot's next turn is the arena's) and the player owns the trucks that arena wins alone pay for by then
# (the first two wins buy the second truck, and so on: TruckCatalog::ownedBefore at the 2000-coin reward).
# Usage: scripts/level-save.sh BINARY DIR LEVEL
bin=$1; dir=$2; level=$3
owned=0
for first in 3 6 11 18; do [ "$level" -ge "$first" ] && owned=$((owned + 1)); done
{
  printf 'set-pref Level int %s\nset-pref StuntLevel int 11\nset-pref welcomebonus int 1\n' "$level"
  for ((t = 1; t <= owned; t++)); do printf 'set-pref CarLock%s int 1\n' "$t"; done
  printf 'until-scene MainMenu 15\nquit\n'
} | "$bin" --headless --script - --data-dir "$dir" >/dev/null 2>&1
