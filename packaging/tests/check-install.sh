#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks it as the desktop reads it: the menu entry
# (desktop-file-validate), the AppStream metadata (appstreamcli), the file type (xmllint and the
# shared MIME database made from it), the icons at every size of the icon theme, and which entry
# and type the desktop's caches give a PGN file and an Ardenix database.
#
#     check-install.sh <build folder> <scratch folder>
set -euo pipefail
build=$1
scratch=$2
prefix=$scratch/prefix
rm -rf "$scratch"
mkdir -p "$scratch"
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log"

entry=$prefix/share/applications/Ardenix.desktop
metainfo=$prefix/share/metainfo/org.ardenix.Ardenix.metainfo.xml
mimefile=$prefix/share/mime/packages/ardenix.xml
for file in "$prefix/bin/Ardenix11" "$entry" "$metainfo" "$mimefile" \
            "$prefix/share/icons/hicolor/scalable/apps/ardenix.svg" \
            "$prefix/share/ardenix/3d/Pieces" "$prefix/share/doc/ardenix/copyright"; do
    [ -e "$file" ] || fail "not installed: ${file#"$prefix"/}"
done
desktop-file-validate "$entry" || fail "the menu entry does not validate"
appstreamcli validate --no-net "$metainfo" || fail "the AppStream metadata does not validate"
xmllint --noout "$mimefile" || fail "the file type description is not well-formed"

# Each icon is a PNG of its own size.
for size in 16 22 24 32 48 64 128 256 512; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/ardenix.png
    [ -f "$icon" ] || fail "no icon of $size pixels"
    shown=$(identify -format '%wx%h' "$icon")
    [ "$shown" = "${size}x${size}" ] || fail "the $size-pixel icon is $shown"
done

# The entry names the icon, the program and the windows' class (the program file's name).
grep -qx 'Icon=ardenix' "$entry" || fail "the entry names another icon"
grep -qx 'StartupWMClass=Ardenix11' "$entry" || fail "the entry names another window class"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ "${exec_line%% *}" = Ardenix11 ] || fail "the entry starts $exec_line"
[ -x "$prefix/bin/${exec_line%% *}" ] || fail "the entry's program is not installed"

# The desktop's caches, made from the installed files alone: the database's file type by its
# name, and the entry listed for both kinds of file.
update-mime-database "$prefix/share/mime"
grep -q '^application/x-ardenix-database:\*\.rzh$' "$prefix/share/mime/globs" ||
    fail "the database's file type is not known by its name"
update-desktop-database "$prefix/share/applications"
cache=$prefix/share/applications/mimeinfo.cache
for type in application/x-chess-pgn application/vnd.chess-pgn application/x-ardenix-database; do
    grep -q "^$type=.*Ardenix.desktop" "$cache" || fail "$type does not open in Ardenix"
done
echo "installed and checked in $prefix"
