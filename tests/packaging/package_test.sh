#!/bin/sh
# Builds the Debian package, lists its files and fields, and runs the
# converter unpacked from it.
# Usage: package_test.sh CPACK BUILD_DIR OUT_DIR HAS_WINDOW(0|1) HAS_CONVERTER(0|1)
set -u
cpack=$1 build=$2 out=$3 window=$4 converter=$5

for tool in dpkg-deb dpkg-shlibdeps file; do
  command -v $tool >/dev/null || { echo "$tool missing: skipped"; exit 77; }
done
if [ "$window" != 1 ] && [ "$converter" != 1 ]; then
  echo "no program is built: skipped"; exit 77
fi

rm -rf "$out"
(cd "$build" && "$cpack" -G DEB -B "$out" --config CPackConfig.cmake) >"$build/package-test.log" 2>&1 ||
  { echo "FAIL: cpack"; cat "$build/package-test.log"; exit 1; }
set -- "$out"/lectorel_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || { echo "FAIL: expected one lectorel_*.deb in $out"; exit 1; }
deb=$1
echo "built $(basename "$deb")"

dpkg-deb -c "$deb" | tee "$out/contents.txt"
dpkg-deb -I "$deb"

fail=0
has() {
  for f in "$@"; do
    grep -Eq " \./usr/$f(\.gz)?\$" "$out/contents.txt" || { echo "FAIL: not in the package: /usr/$f"; fail=1; }
  done
}
field() { dpkg-deb -f "$deb" "$1"; }

[ "$(field Package)" = lectorel ] || { echo "FAIL: package name"; fail=1; }
depends=$(field Depends)
case "$depends" in *libc6*) ;; *) echo "FAIL: no computed library dependencies: $depends"; fail=1 ;; esac
# Both programs write EPUBs, zipped through minizip.
case "$depends" in *libminizip1*) ;; *) echo "FAIL: Depends lacks libminizip1: $depends"; fail=1 ;; esac
# The markup readers come as the module both programs load, and bring libxml2 with them.
has lib/lectorel/readers/lectorel-markup.so
case "$depends" in *libxml2*) ;; *) echo "FAIL: Depends lacks libxml2: $depends"; fail=1 ;; esac
if [ "$window" = 1 ]; then
  has bin/lectorel share/applications/org.lectorel.Lectorel.desktop \
    share/metainfo/org.lectorel.Lectorel.metainfo.xml share/man/man1/lectorel.1 \
    share/icons/hicolor/32x32/apps/lectorel.png share/icons/hicolor/48x48/apps/lectorel.png \
    share/icons/hicolor/128x128/apps/lectorel.png share/icons/hicolor/scalable/apps/lectorel.svg
  for dep in libqt6widgets6 qt6-qpa-plugins fonts-liberation2 qt6-translations-l10n libhunspell-1.7-0 hunspell-ru hunspell-en-us; do
    case "$depends" in *$dep*) ;; *) echo "FAIL: Depends lacks $dep"; fail=1 ;; esac
  done
fi
if [ "$converter" = 1 ]; then
  has bin/lectorel-convert share/man/man1/lectorel-convert.1
  # The converter tells plain texts' code pages apart with enca.
  case "$depends" in *libenca0*) ;; *) echo "FAIL: Depends lacks libenca0"; fail=1 ;; esac
fi
has share/doc/lectorel/copyright share/doc/lectorel/changelog
grep -q ' \./usr/share/doc/lectorel/changelog\.gz$' "$out/contents.txt" ||
  { echo "FAIL: the changelog is not compressed"; fail=1; }
if grep -q 'lectorel\.txt' "$out/contents.txt"; then
  echo "FAIL: the package brings a lectorel.txt"; fail=1
fi

if [ "$converter" = 1 ]; then
  dpkg-deb -x "$deb" "$out/root"
  "$out/root/usr/bin/lectorel-convert" --help >/dev/null ||
    { echo "FAIL: the packaged lectorel-convert does not run"; fail=1; }
  # An FB2 is read by the module the program finds under its own prefix.
  printf '%s' '<?xml version="1.0" encoding="UTF-8"?><FictionBook xmlns="http://www.gribuser.ru/xml/fictionbook/2.0"><body><section><p>Packaged</p></section></body></FictionBook>' >"$out/book.fb2"
  "$out/root/usr/bin/lectorel-convert" page "$out/book.fb2" -d "$out" >/dev/null &&
    grep -q Packaged "$out/book.htm" ||
    { echo "FAIL: the packaged lectorel-convert does not read an FB2"; fail=1; }
fi

[ $fail -eq 0 ] && echo "package OK"
exit $fail
