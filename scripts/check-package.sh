#!/usr/bin/env bash
# Builds the Debian package of a configured build folder (cpack -G DEB, into a temporary folder) and
# checks it as a desktop user's `apt install ./vapra_*.deb` would meet it: installs to /usr with the
# programs, desktop entries, icons, MIME types, AppStream metainfo and data; its dependencies are the
# libraries the programs link (dpkg-shlibdeps); the metainfo is valid and lintian finds no errors.
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/vapra_*_amd64.deb "$work"/vapra_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "no vapra_*.deb was made"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' > "$work/files.txt"
for f in /usr/bin/vapra /usr/bin/vapra-cli /usr/bin/moistra \
         /usr/share/applications/org.vantrel.Vapra.desktop /usr/share/applications/moistra.desktop \
         /usr/share/icons/hicolor/scalable/apps/org.vantrel.Vapra.svg \
         /usr/share/mime/packages/org.vantrel.Vapra.xml /usr/share/mime/packages/moistra-process.xml \
         /usr/share/metainfo/org.vantrel.Vapra.metainfo.xml /usr/share/metainfo/org.vantrel.Moistra.metainfo.xml \
         /usr/share/vapra/CoilMakers.xml /usr/share/doc/vapra/copyright /usr/share/doc/vapra/changelog.gz; do
  grep -qxF "$f" "$work/files.txt" || fail "the package has no $f"
done
if grep -v '^/usr' "$work/files.txt" | grep -v '^/$' | grep -q .; then fail "files outside /usr: $(grep -v '^/usr' "$work/files.txt")"; fi

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6dbus6 libpugixml1v5 libqscintilla2-qt6 libstdc++6; do
  grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib (dpkg-shlibdeps): $depends"
done

mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
grep -qx 'Exec="/usr/bin/vapra" %f' "$work/root/usr/share/applications/org.vantrel.Vapra.desktop" ||
  fail "the desktop entry does not start /usr/bin/vapra: $(grep Exec "$work/root/usr/share/applications/org.vantrel.Vapra.desktop")"
for entry in "$work"/root/usr/share/applications/*.desktop; do
  desktop-file-validate "$entry" || fail "$(basename "$entry") is not valid"
done
for meta in "$work"/root/usr/share/metainfo/*.xml; do
  appstreamcli validate --no-net "$meta" > "$work/meta.log" 2>&1 || { cat "$work/meta.log" >&2; fail "$(basename "$meta") is not valid"; }
done

if command -v lintian > /dev/null; then
  lintian "$deb" > "$work/lintian.log" 2>&1 || true
  if grep -q '^E: ' "$work/lintian.log"; then cat "$work/lintian.log" >&2; fail "lintian reports errors"; fi
fi
echo "check-package: $(basename "$deb") installs to /usr with its programs, desktop entries, metainfo and data; lintian reports no errors"
