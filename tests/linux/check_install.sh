#!/bin/bash
# An install into a temporary prefix, checked file by file.
# Usage: check_install.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1
source=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"

[ -x "$prefix/bin/quillet" ] || fail "no executable bin/quillet"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/quillet" --version)" = "Quillet 1.2" ] ||
    fail "the installed program does not answer --version"

desktop=$prefix/share/applications/quillet.desktop
[ -f "$desktop" ] || fail "no share/applications/quillet.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the launcher"
value() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(value Exec)" = "quillet %F" ] || fail "Exec is '$(value Exec)'"
[ "$(value Icon)" = "quillet" ] || fail "Icon is '$(value Icon)'"
[ "$(value Categories)" = "Utility;TextEditor;Development;" ] || fail "Categories is '$(value Categories)'"
for type in text/plain application/rtf text/x-csrc text/x-c++src text/x-python text/x-shellscript; do
    tr ';' '\n' <<<"$(value MimeType)" | grep -qxF "$type" || fail "MimeType lacks $type"
done

svg=$prefix/share/icons/hicolor/scalable/apps/quillet.svg
cmp -s "$svg" "$source/resources/icons/quillet.svg" || fail "the scalable icon is not the window icon"
png=$prefix/share/icons/hicolor/48x48/apps/quillet.png
[ -f "$png" ] || fail "no 48x48 icon"
python3 - "$png" <<'PY' || fail "the 48x48 icon is not a 48 by 48 PNG"
import struct, sys
data = open(sys.argv[1], "rb").read(24)
assert data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR", "not a PNG"
assert struct.unpack(">II", data[16:24]) == (48, 48), struct.unpack(">II", data[16:24])
PY

man=$prefix/share/man/man1/quillet.1
[ -s "$man" ] || fail "no man page"
grep -q '^\.TH QUILLET "1"' "$man" || fail "the man page has no title line for section 1"
grep -q '1\.2' "$man" || fail "the man page does not name the version"
for option in '+TWn' '+Gn' '+T name' '\-\-version'; do
    grep -qF -- "$option" "$man" || fail "the man page does not list $option"
done
echo "install into a temporary prefix: ok"
