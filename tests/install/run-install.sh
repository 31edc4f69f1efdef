#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and plays the installed game to the menu from another
# folder, so it finds its data by its own location and not through the source tree.
set -uo pipefail
build=$1; src=$(cd "$2" && pwd)
stage=$(mktemp -d); elsewhere=$(mktemp -d)
trap 'rm -rf "$stage" "$elsewhere"' EXIT
fail() { echo "install test: $*"; exit 1; }

DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$stage/install.log" 2>&1 || { cat "$stage/install.log"; fail "cmake --install failed"; }
usr=$stage/usr
for f in bin/brakestorm share/brakestorm/config/services.json share/brakestorm/config/ads-profile.json \
         share/brakestorm/levels/arena/level30.json share/brakestorm/levels/stunt/course10.json \
         share/applications/brakestorm.desktop share/metainfo/example.brakestorm.Brakestorm.metainfo.xml \
         share/man/man6/brakestorm.6.gz share/doc/brakestorm/copyright share/doc/brakestorm/changelog.gz; do
  [ -s "$usr/$f" ] || fail "missing $f"
done
for size in 64 128 256; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/brakestorm.png
  [ -s "$icon" ] || fail "missing the ${size} px icon"
  # PNG header: width and height as big-endian words at byte 16.
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$icon")
  [ $(( (w3 << 8) + w4 )) = "$size" ] && [ $(( (h3 << 8) + h4 )) = "$size" ] && [ $((w1 + w2 + h1 + h2)) = 0 ] ||
    fail "the ${size} px icon is not ${size}x${size}"
done

# What the desktop entry starts must be the installed binary.
exec_cmd=$(sed -n 's/^Exec=//p' "$usr/share/applications/brakestorm.desktop")
[ -x "$usr/bin/${exec_cmd%% *}" ] || fail "the desktop entry starts '$exec_cmd', which is not in bin/"

cd "$elsewhere" || fail "no folder to run from"
version=$("$usr/bin/brakestorm" --version) || fail "--version failed"
[[ $version == "Brakestorm "[0-9]* ]] || fail "--version printed '$version'"
"$usr/bin/brakestorm" --headless --script "$src/tests/install/reach_menu.play" --data-dir "$elsewhere/data" --seed 1 \
  >"$stage/game.out" 2>&1 || { cat "$stage/game.out"; fail "the installed game did not reach the menu"; }
grep -qF "game data: $usr/share/brakestorm" "$elsewhere/data/brakestorm.log" ||
  fail "the installed game did not play its installed data: $(grep 'game data' "$elsewhere/data/brakestorm.log")"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$usr/share/applications/brakestorm.desktop" || fail "desktop-file-validate refused the entry"
else
  echo "install test: desktop-file-validate not installed, desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$usr/share/metainfo/example.brakestorm.Brakestorm.metainfo.xml" ||
    fail "appstreamcli refused the metadata"
fi
echo "installed, started from $elsewhere and reached the menu: $version"
