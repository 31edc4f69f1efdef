#!/usr/bin/env bash
# docs/map.md names only files and folders that exist, so it cannot quietly go stale when code moves.
# A name may leave out its extension (`game/menu/bonus/DailyBonus` is the .hpp and .cpp pair).
root=$(cd "$(dirname "$0")/../.." && pwd)
map=${1:-$root/docs/map.md}
missing=0
while IFS= read -r name; do
  path=${name//NN/01}
  found=
  for base in "$root/src/$path" "$root/$path"; do
    if [ -e "$base" ] || [ -e "$base.hpp" ] || [ -e "$base.cpp" ]; then found=1; break; fi
  done
  [ -n "$found" ] || { echo "docs/map.md names $name, which does not exist"; missing=$((missing + 1)); }
done < <(grep -o '`[^` ]*/[^` ]*`' "$map" | tr -d '`' | sort -u)
[ "$missing" = 0 ] || exit 1
echo "docs/map.md: every name exists"
