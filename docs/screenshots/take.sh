#!/usr/bin/env bash
# Takes the screenshots of docs/screenshots/ by playing each script here in a window (offscreen when
# there is no display). Run from the repository root after a build: docs/screenshots/take.sh [build]
# The ads profile here never fills interstitials, so no advert lands on a picture by its timing; the
# start-up advert and the banners still show.
set -euo pipefail
bin=${1:-build}/brakestorm
size=${SIZE:-800x450}
for script in docs/screenshots/*.play; do
  data=$(mktemp -d)
  echo "== $script"
  "$bin" --script "$script" --window "$size" --data-dir "$data" --ads-profile docs/screenshots/ads-profile.json 2>&1 | grep -E '^script:|^screenshot' || true
  rm -rf "$data"
done
