#!/usr/bin/env bash
# Writes a save in DIR where arena level LEVEL is the highest open one, the stunt grid is done (so the
# bot's next turn is the arena's) and the player owns the trucks the campaign's bot has bought by then
# (the second truck before level 2, the third before 4, the fourth before 7 and the best before 11: an
# arena win, a stunt course and its medal in turn, TruckCatalog::ownedBefore at 3500 coins a level).
# Usage: scripts/level-save.sh BINARY DIR LEVEL
bin=$1; dir=$2; level=$3
owned=0
for first in 2 4 7 11; do [ "$level" -ge "$first" ] && owned=$((owned + 1)); done
{
  printf 'set-pref Level int %s\nset-pref StuntLevel int 11\nset-pref welcomebonus int 1\n' "$level"
  for ((t = 1; t <= owned; t++)); do printf 'set-pref CarLock%s int 1\n' "$t"; done
  printf 'until-scene MainMenu 15\nquit\n'
} | "$bin" --headless --script - --data-dir "$dir" >/dev/null 2>&1
