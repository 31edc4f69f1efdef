#!/usr/bin/env bash
# The bot of one skill plays a few arena levels of the campaign from the menu, each from a save where
# it is the highest open level: each must end as the skill's row of docs/balance.md says, within the
# game time given. EXPECT is "first" (won at the first try), "retries" (won within the two retries the
# bot takes before going home) or "lost" (every try lost).
# Usage: run-campaign-check.sh BINARY SKILL EXPECT SECONDS LEVEL...
here=$(cd "$(dirname "$0")" && pwd)
bin=$1; skill=$2; expect=$3; seconds=$4; shift 4
status=0
for level in "$@"; do
  dir=$(mktemp -d)
  "$here/../scripts/level-save.sh" "$bin" "$dir" "$level"
  "$bin" --headless --autoplay --bot-skill "$skill" --seed "$level" --quit-after "$seconds" --data-dir "$dir" >"$dir/out" 2>&1
  # The tries of this level before the bot leaves it (a third loss sends it home).
  tries=$(grep -E "arena level $level (won|lost)" "$dir/out" | head -3)
  first=$(head -1 <<<"$tries")
  won=$(grep -m1 "won" <<<"$tries")
  case $expect in
    first) [[ $first == *" won "* ]] ;;
    retries) [ -n "$won" ] ;;
    lost) [ -z "$won" ] && [ "$(grep -c lost <<<"$tries")" -ge 1 ] ;;
    *) echo "unknown expectation '$expect'"; false ;;
  esac
  if [ $? -eq 0 ]; then
    later=""
    [ -n "$won" ] && [ "$won" != "$first" ] && later=" (then ${won#*s  })"
    echo "$skill, level $level: ${first#*s  }$later"
  else
    echo "$skill, level $level: expected $expect, found:"
    [ -n "$tries" ] && echo "$tries" || grep -E "autoplay: .*(wave|lost)" "$dir/out" | tail -5
    status=1
  fi
  rm -rf "$dir"
done
exit $status
