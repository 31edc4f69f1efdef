#!/usr/bin/env bash
# Runs one scripted play in a fresh data folder. A script may declare the outcome it must have in a
# comment line: "# expect-exit CODE TEXT" (the exit code, and text that standard error must contain).
bin=$1; script=$2; shift 2
# Further arguments go to the game (an ads profile, a services settings file). Every run also fails on
# a text it shows that a shipped translation has no entry for.
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
want=$(grep -m1 '^# expect-exit ' "$script" | sed 's/^# expect-exit //')
if [ -z "$want" ]; then
  exec "$bin" --headless --script "$script" --data-dir "$dir" --seed 1 --check-translations "$@"
fi
code=${want%% *}; text=${want#* }
"$bin" --headless --script "$script" --data-dir "$dir" --seed 1 --check-translations "$@" 2>"$dir/stderr"
got=$?
if [ "$got" != "$code" ]; then echo "expected exit $code, found $got"; cat "$dir/stderr"; exit 1; fi
if ! grep -qF -- "$text" "$dir/stderr"; then echo "expected \"$text\" on stderr, found:"; cat "$dir/stderr"; exit 1; fi
echo "exit $got with \"$text\" as expected"
