#!/usr/bin/env bash
# Builds the Debian package from debian/ in OUTDIR (a copy of the source as OUTDIR/brakestorm-VERSION,
# so dpkg-buildpackage's files land in OUTDIR and not beside the work tree), then checks it with
# lintian, which fails it on an error or a warning. DEB_BUILD_OPTIONS passes through (parallel=N).
set -euo pipefail
out=$1
src_top=$(cd "$(dirname "$0")/.." && pwd)
version=$(dpkg-parsechangelog -l "$src_top/debian/changelog" -S Version)
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
src=$out/brakestorm-$version
mkdir "$src"
# Everything but build folders, the output folder (when it is inside the tree) and git's own files.
excludes=(--exclude=./.git --exclude='./build*')
case "$out/" in "$src_top"/*) excludes+=("--exclude=./${out#"$src_top"/}") ;; esac
tar -C "$src_top" "${excludes[@]}" -cf - . | tar -C "$src" -xf -

log=$out/build.log
echo "package: building brakestorm $version in $src (log: $log)"
if ! (cd "$src" && dpkg-buildpackage -us -uc -b) >"$log" 2>&1; then
  tail -40 "$log" | cut -c1-400
  echo "package: dpkg-buildpackage failed; the whole log is $log" >&2
  exit 1
fi
tail -6 "$log"
changes=$(ls "$out"/brakestorm_"$version"_*.changes)
lintian --pedantic --info --display-experimental --fail-on error,warning "$changes"
ls "$out"/*.deb
