#!/usr/bin/env bash
# Builds the Debian package from the already-built tree (the same install rules
# and CPack settings `make package` uses on the release tree) and checks what a
# director's system gets: control fields, files, the desktop entry, the file
# type with its header rule and icon, and lintian without errors.
# Usage: paket_test.sh BUILD_DIR VERSION
set -euo pipefail

BUILD_DIR=$1
VERSION=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$BUILD_DIR/CPackConfig.cmake" -G DEB -B "$WORK/out" >"$WORK/cpack.log" 2>&1 ||
  { cat "$WORK/cpack.log" >&2; fail "cpack"; }
DEB="$WORK/out/aviscor_${VERSION}_amd64.deb"
[ -f "$DEB" ] || fail "no package named aviscor_${VERSION}_amd64.deb: $(ls "$WORK/out")"

# Control fields.
field() { dpkg-deb --field "$DEB" "$1"; }
[ "$(field Package)" = aviscor ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$VERSION" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
DEPENDS=$(field Depends)
# Worked out by dpkg-shlibdeps from the binaries, plus the German Qt texts.
for d in 'libc6 (>=' 'libqt6widgets6 (>=' 'libqt6printsupport6 (>=' 'qt6-translations-l10n'; do
  [[ "$DEPENDS" == *"$d"* ]] || fail "Depends lacks '$d': $DEPENDS"
done
# (Outputs are taken whole before they are searched: a search that stops
# early would break the pipe of the command under pipefail.)
INFO=$(dpkg-deb --info "$DEB")
[[ "$INFO" == *"Installed-Size:"* ]] || fail "no Installed-Size"

# Files.
dpkg-deb --contents "$DEB" | awk '{print $NF}' >"$WORK/inhalt"
for f in ./usr/bin/aviscor ./usr/bin/aviscor-cli \
  ./usr/share/applications/aviscor-auswertung.desktop \
  ./usr/share/mime/packages/aviscor.xml \
  ./usr/share/icons/hicolor/scalable/apps/aviscor.svg \
  ./usr/share/icons/hicolor/scalable/mimetypes/application-x-aviscor.svg \
  ./usr/share/aviscor/beispiele/beispiel.wtb ./usr/share/aviscor/beispiele/f3j.wtb \
  ./usr/share/aviscor/anleitung/index.html \
  ./usr/share/doc/aviscor/copyright ./usr/share/doc/aviscor/changelog.gz \
  ./usr/share/man/man1/aviscor.1.gz ./usr/share/man/man1/aviscor-cli.1.gz; do
  grep -xF "$f" "$WORK/inhalt" >/dev/null || fail "missing $f"
done
# Nothing outside /usr, and the user's folders are never part of the package.
AUSSEN=$(grep -v -e '^\./usr/' -e '^\./$' "$WORK/inhalt" || true)
[ -z "$AUSSEN" ] || fail "files outside /usr: $AUSSEN"

dpkg-deb -x "$DEB" "$WORK/root"
SHARE="$WORK/root/usr/share"
# Every picture the guide shows is in the package.
for bild in $(grep -o 'src="[^"]*"' "$SHARE/aviscor/anleitung/"*.html | sed 's/.*src="//; s/"$//' | sort -u); do
  [ -f "$SHARE/aviscor/anleitung/$bild" ] || fail "guide picture $bild missing"
done
for b in "$WORK/root/usr/bin/aviscor" "$WORK/root/usr/bin/aviscor-cli"; do
  S=$(readelf -S "$b")
  if [[ "$S" == *.symtab* || "$S" == *.debug_* ]]; then fail "$b is not stripped"; fi
done

# A new version needs its own entry in the changelog (the top one is the package's).
CHANGELOG=$(gzip -dc "$SHARE/doc/aviscor/changelog.gz")
[[ "${CHANGELOG%%$'\n'*}" == "aviscor ($VERSION) "* ]] || fail "changelog does not start with version $VERSION"
MAN=$(gzip -dc "$SHARE/man/man1/aviscor-cli.1.gz")
[[ "${MAN%%$'\n'*}" == *"Aviscor $VERSION"* ]] || fail "manual page version"

desktop-file-validate "$SHARE/applications/aviscor-auswertung.desktop" || fail "desktop entry"
grep '^MimeType=application/x-aviscor;' "$SHARE/applications/aviscor-auswertung.desktop" >/dev/null ||
  fail "desktop entry does not open competition files"
xmllint --noout "$SHARE/mime/packages/aviscor.xml" || fail "MIME file is not well-formed"

# The file type as the desktop sees it: by name, and by its header line alone.
XDG_DATA_DIRS="$SHARE" update-mime-database "$SHARE/mime" 2>"$WORK/mime.log" || fail "update-mime-database"
[ ! -s "$WORK/mime.log" ] || { cat "$WORK/mime.log" >&2; fail "update-mime-database complained"; }
mkdir -p "$WORK/heim"
cp "$SHARE/aviscor/beispiele/f3j.wtb" "$WORK/ohne-endung"
printf 'Startliste\r\n' >"$WORK/fremd.txt"
typ() {
  XDG_DATA_HOME="$WORK/heim" XDG_DATA_DIRS="$SHARE:/usr/share" \
    gio info -a standard::content-type,standard::icon "$1" 2>/dev/null || true
}
T=$(typ "$SHARE/aviscor/beispiele/beispiel.wtb")
[[ "$T" == *"content-type: application/x-aviscor"* ]] || fail "*.wtb not recognised: $T"
T=$(typ "$WORK/ohne-endung")
[[ "$T" == *"content-type: application/x-aviscor"* ]] ||
  fail "competition file without extension not recognised: $T"
[[ "$T" == *"icon: application-x-aviscor, x-office-document"* ]] || fail "file type without its icons: $T"
T=$(typ "$WORK/fremd.txt")
[[ "$T" != *"application/x-aviscor"* ]] || fail "a text file taken for a competition"

# The tool inside the package answers with the version of the build.
V=$("$WORK/root/usr/bin/aviscor-cli" --version)
[[ "$V" == "aviscor-cli V$VERSION ("* ]] || fail "aviscor-cli --version: $V"

# lintian refuses to judge as root without this note on stderr; errors fail.
lintian --fail-on error "$DEB" 2>"$WORK/lintian.err" || {
  cat "$WORK/lintian.err" >&2
  fail "lintian reports errors"
}
echo "ok: $(basename "$DEB") $(stat -c %s "$DEB") bytes"
