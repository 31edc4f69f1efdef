#!/usr/bin/env bash
# No two folders of the game reach each other through includes, and the graph script that says so
# does find a cycle planted in fixture-cycle/ (flow -> trucks -> flow, with the HUD in between).
here=$(cd "$(dirname "$0")" && pwd)
graph="$here/../../scripts/folder-graph.py"
out=$("$graph" -v "$here/fixture-cycle/src/game")
rc=$?
[ "$rc" = 1 ] || { echo "expected exit 1 on the planted cycle, found $rc"; echo "$out"; exit 1; }
grep -qx '  game/flow <-> game/hud <-> game/trucks' <<<"$out" || { echo "the planted cycle is not reported:"; echo "$out"; exit 1; }
"$graph" -v "$here/../../src/game" || exit 1
