#!/usr/bin/env bash
# The walls between the layers, checked on every include line under SRC (default: the tree's src/):
# - each layer includes only itself and the layers below it (engine < vehicle, sdk < game < app);
# - engine/core/ includes no other engine folder, and no engine folder includes the main loop
#   (engine/Runtime.hpp) that sits above them all;
# - the game includes no library header but glm, fmt and nlohmann: the engine wraps the rest.
# Prints one line per breach and exits 1 if there is any.
src=${1:-$(cd "$(dirname "$0")/../.." && pwd)/src}
declare -A below=(
  [engine]="engine"
  [vehicle]="engine vehicle"
  [sdk]="engine sdk"
  [game]="engine vehicle sdk game"
  [app]="engine vehicle sdk game app"
)
breaches=0
breach() { echo "$1: $2"; breaches=$((breaches + 1)); }

while IFS= read -r line; do
  file=${line%%:*}; rest=${line#*:}; num=${rest%%:*}; text=${rest#*:}
  rel=${file#"$src"/}
  layer=${rel%%/*}
  [ -n "${below[$layer]:-}" ] || continue
  where="src/$rel:$num"
  if [[ $text =~ \#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
    inc=${BASH_REMATCH[1]}
    top=${inc%%/*}
    if [ -n "${below[$top]:-}" ] && [[ $inc == */* ]]; then
      [[ " ${below[$layer]} " == *" $top "* ]] || breach "$where" "$layer includes $top (\"$inc\"), which is not below it"
      if [[ $rel == engine/core/* && $top == engine && $inc != engine/core/* ]]; then
        breach "$where" "engine/core includes \"$inc\"; core includes only core"
      fi
      if [[ $rel == engine/*/* && $inc == engine/Runtime.hpp ]]; then
        breach "$where" "an engine folder includes the main loop (\"$inc\"), which sits above it"
      fi
    elif [ "$layer" = game ]; then
      breach "$where" "game includes \"$inc\", which is no layer's header"
    fi
  elif [[ $text =~ \#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
    inc=${BASH_REMATCH[1]}
    if [ "$layer" = game ] && ! [[ $inc =~ ^(glm|fmt|nlohmann)/ || $inc =~ ^[a-z_0-9]+$ ]]; then
      breach "$where" "game includes <$inc>; only glm, fmt, nlohmann and the standard library are allowed"
    fi
  fi
done < <(grep -rn --include="*.cpp" --include="*.hpp" -E "^[[:space:]]*#[[:space:]]*include" "$src" | LC_ALL=C sort -t: -k1,1 -k2,2n)

if [ "$breaches" -gt 0 ]; then
  echo "$breaches include(s) cross a wall"
  exit 1
fi
echo "layers: no include crosses a wall"
