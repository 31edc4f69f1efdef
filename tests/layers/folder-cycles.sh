#!/usr/bin/env bash
# No two folders of a layer (engine, vehicle, sdk, game, app) reach each other through includes, and
# the graph script that says so does find the cycles planted in fixture-cycle/: in the game flow ->
# trucks -> flow with the HUD in between, in the engine physics <-> render <-> ui as it once stood.
here=$(cd "$(dirname "$0")" && pwd)
graph="$here/../../scripts/folder-graph.py"
planted() { # folder, the cycle line the graph must print for it
    local out rc
    out=$("$graph" -v "$here/fixture-cycle/src/$1")
    rc=$?
    [ "$rc" = 1 ] || { echo "expected exit 1 on the cycle planted in $1, found $rc"; echo "$out"; exit 1; }
    grep -qx "  $2" <<<"$out" || { echo "the cycle planted in $1 is not reported:"; echo "$out"; exit 1; }
}
planted game 'game/flow <-> game/hud <-> game/trucks'
planted engine 'engine/physics <-> engine/render <-> engine/ui'
status=0
for layer in engine vehicle sdk game app; do
    "$graph" -v "$here/../../src/$layer" || status=1
done
exit $status
