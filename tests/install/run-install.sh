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
for f in bin/brakestorm share/games/brakestorm/config/services.json share/games/brakestorm/config/ads-profile.json \
         share/games/brakestorm/levels/arena/level30.json share/games/brakestorm/levels/stunt/course10.json \
         share/applications/brakestorm.desktop share/metainfo/org.brakestorm.brakestorm.metainfo.xml \
         share/man/man6/brakestorm.6.gz share/doc/brakestorm/LICENSE; do
  [ -s "$usr/$f" ] || fail "missing $f"
done
for size in 16 32 48 64 128 256; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/brakestorm.png
  [ -s "$icon" ] || fail "missing the ${size} px icon"
  # PNG header: width and height as big-endian words at byte 16.
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$icon")
  [ $(( (w3 << 8) + w4 )) = "$size" ] && [ $(( (h3 << 8) + h4 )) = "$size" ] && [ $((w1 + w2 + h1 + h2)) = 0 ] ||
    fail "the ${size} px icon is not ${size}x${size}"
done

# What the desktop entry starts must be the installed binary, by its full path.
exec_cmd=$(sed -n 's/^Exec=//p' "$usr/share/applications/brakestorm.desktop")
[ "${exec_cmd%% *}" = /usr/bin/brakestorm ] || fail "the desktop entry starts '$exec_cmd', not /usr/bin/brakestorm"

# The man page is dated with the version's release day, and debian/changelog releases this version then.
man_date=$(zcat "$usr/share/man/man6/brakestorm.6.gz" | sed -n 's/^\.TH BRAKESTORM 6 "\([^"]*\)".*/\1/p' | sed 's/\\-/-/g')
[[ $man_date =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] || fail "the man page's date is '$man_date'"
cl_version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
cl_date=$(date -u -d "$(dpkg-parsechangelog -l "$src/debian/changelog" -S Date)" +%F)
[ "Brakestorm $cl_version" = "$("$usr/bin/brakestorm" --version)" ] || fail "debian/changelog is at $cl_version"
[ "$cl_date" = "$man_date" ] || fail "debian/changelog dates $cl_version $cl_date, the man page $man_date"

cd "$elsewhere" || fail "no folder to run from"
version=$("$usr/bin/brakestorm" --version) || fail "--version failed"
[[ $version == "Brakestorm "[0-9]* ]] || fail "--version printed '$version'"
"$usr/bin/brakestorm" --headless --script "$src/tests/install/reach_menu.play" --data-dir "$elsewhere/data" --seed 1 \
  >"$stage/game.out" 2>&1 || { cat "$stage/game.out"; fail "the installed game did not reach the menu"; }
grep -qF "game data: $usr/share/games/brakestorm" "$elsewhere/data/brakestorm.log" ||
  fail "the installed game did not play its installed data: $(grep 'game data' "$elsewhere/data/brakestorm.log")"

# Without --data-dir the installed game keeps its files in the player's own base folders, each private,
# and none of them meets the installed data.
home=$elsewhere/home
mkdir -p "$home"
env -u XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_CACHE_HOME HOME="$home" \
  "$usr/bin/brakestorm" --headless --script "$src/tests/install/reach_menu.play" --seed 1 >"$stage/home.out" 2>&1 ||
  { cat "$stage/home.out"; fail "the installed game did not reach the menu with a fresh HOME"; }
for d in .local/share/brakestorm .local/state/brakestorm .cache/brakestorm; do
  [ "$(stat -c %a "$home/$d")" = 700 ] || fail "$d is $(stat -c %a "$home/$d"), not private"
done
[ -s "$home/.local/share/brakestorm/prefs.sqlite3" ] || fail "no save in ~/.local/share/brakestorm"
[ -s "$home/.local/state/brakestorm/brakestorm.log" ] || fail "no log in ~/.local/state/brakestorm"
[ -z "$(find "$usr/share/games/brakestorm" -newer "$stage/install.log" -type f)" ] || fail "the game wrote into its installed data"

# scripts/install-deps.sh installs both checkers: a missing one is a failure, not a skip.
desktop-file-validate "$usr/share/applications/brakestorm.desktop" || fail "desktop-file-validate refused the entry"
appstreamcli validate --strict --no-net --explain "$usr/share/metainfo/org.brakestorm.brakestorm.metainfo.xml" ||
  fail "appstreamcli refused the metadata"
echo "installed, started from $elsewhere and reached the menu: $version"
