#!/usr/bin/env bash
# The bot plays a few arena levels of the campaign from the menu, each from a save where it is the
# highest open level (and the stunt grid is done, so the bot's turn is the arena's): every one must be
# won by driving, within the game time given. Usage: run-campaign-check.sh BINARY SECONDS LEVEL...
bin=$1; seconds=$2; shift 2
status=0
for level in "$@"; do
  dir=$(mktemp -d)
  # The trucks a player owns by then from arena wins alone (the first two wins buy the second truck...).
  owned=0
  for first in 3 6 11 18; do [ "$level" -ge "$first" ] && owned=$((owned + 1)); done
  {
    printf 'set-pref Level int %s\nset-pref StuntLevel int 11\nset-pref welcomebonus int 1\n' "$level"
    for ((t = 1; t <= owned; t++)); do printf 'set-pref CarLock%s int 1\n' "$t"; done
    printf 'until-scene MainMenu 15\nquit\n'
  } | "$bin" --headless --script - --data-dir "$dir" >/dev/null 2>&1
  "$bin" --headless --autoplay --seed "$level" --quit-after "$seconds" --data-dir "$dir" >"$dir/out" 2>&1
  if line=$(grep -m1 "arena level $level won" "$dir/out"); then
    echo "${line#*s  }"
  else
    echo "arena level $level was not won within $seconds s of play:"
    grep -E "autoplay: .*(wave|lost)" "$dir/out" | tail -5
    status=1
  fi
  rm -rf "$dir"
done
exit $status
