#!/usr/bin/env bash
# Takes the screenshots of docs/screenshots/ by playing each script here in a window (offscreen when
# there is no display). Run from the repository root after a build: docs/screenshots/take.sh [build [script...]]
# (with scripts named, only those are played)
# The ads profile here never fills interstitials, so no advert lands on a picture by its timing; the
# start-up advert and the banners still show.
# A script with a line "# also-at WxH ..." runs again at each of those window sizes, its pictures
# named NAME_WxH.png.
set -euo pipefail
bin=${1:-build}/brakestorm
shift || true
scripts=("$@")
[ ${#scripts[@]} -gt 0 ] || scripts=(docs/screenshots/*.play)
size=${SIZE:-800x450}
play() { # script size
  local data
  data=$(mktemp -d)
  "$bin" --script "$1" --window "$2" --data-dir "$data" --ads-profile docs/screenshots/ads-profile.json 2>&1 | grep -E '^script:|^screenshot' || true
  rm -rf "$data"
}
for script in "${scripts[@]}"; do
  echo "== $script"
  play "$script" "$size"
  for extra in $(sed -n 's/^# also-at //p' "$script"); do
    echo "== $script at $extra"
    sized=$(mktemp --suffix=.play)
    sed "s/\.png\$/_$extra.png/" "$script" > "$sized"
    play "$sized" "$extra"
    rm -f "$sized"
  done
done
