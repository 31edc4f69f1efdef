#!/usr/bin/env bash
# The layering check must catch each kind of breach planted in fixture/ (and let the clean files pass).
here=$(cd "$(dirname "$0")" && pwd)
out=$("$here/check-layers.sh" "$here/fixture/src")
rc=$?
[ "$rc" = 1 ] || { echo "expected exit 1 from the check, found $rc"; exit 1; }
diff -u "$here/fixture/expected.txt" <(echo "$out") || { echo "the check's findings differ from fixture/expected.txt"; exit 1; }
echo "the check finds every planted breach"
