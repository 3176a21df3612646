#!/bin/sh
# Installs the build into a fresh prefix, checks that every file is in its
# place, and runs the installed converter on a sample document.
# Usage: install_test.sh CMAKE BUILD_DIR PREFIX HAS_WINDOW(0|1) HAS_CONVERTER(0|1)
set -u
cmake=$1 build=$2 prefix=$3 window=$4 converter=$5

rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null ||
  { echo "FAIL: cmake --install"; exit 1; }

fail=0
expect() {
  for f in "$@"; do
    [ -f "$prefix/$f" ] || { echo "FAIL: not installed: $f"; fail=1; }
  done
}
# Manual pages may be installed compressed.
expect_man() {
  for page in "$@"; do
    [ -f "$prefix/share/man/man1/$page" ] || [ -f "$prefix/share/man/man1/$page.gz" ] ||
      { echo "FAIL: not installed: manual page $page"; fail=1; }
  done
}
if [ "$window" = 1 ]; then
  expect_man lectorel.1
  expect bin/lectorel \
    share/applications/org.lectorel.Lectorel.desktop \
    share/metainfo/org.lectorel.Lectorel.metainfo.xml \
    share/icons/hicolor/scalable/apps/lectorel.svg
  [ -x "$prefix/bin/lectorel" ] || { echo "FAIL: bin/lectorel not executable"; fail=1; }
  for size in 32 48 128; do
    icon=share/icons/hicolor/${size}x$size/apps/lectorel.png
    expect "$icon"
    if command -v file >/dev/null && [ -f "$prefix/$icon" ]; then
      file "$prefix/$icon" | grep -q "PNG image data, $size x $size," ||
        { echo "FAIL: $icon is not a $size-pixel PNG"; fail=1; }
    fi
  done
fi
if [ "$converter" = 1 ]; then
  expect bin/lectorel-convert
  expect_man lectorel-convert.1
fi
# The default document is the user's own: the package never brings one.
if [ -n "$(find "$prefix" -name lectorel.txt)" ]; then
  echo "FAIL: a lectorel.txt was installed"; fail=1
fi

if [ "$converter" = 1 ] && [ -x "$prefix/bin/lectorel-convert" ]; then
  tool=$prefix/bin/lectorel-convert
  work=$prefix/../install-test-work
  rm -rf "$work" && mkdir -p "$work"
  "$tool" --help >"$work/help.txt" 2>&1 && [ -s "$work/help.txt" ] ||
    { echo "FAIL: lectorel-convert --help"; cat "$work/help.txt"; fail=1; }

  printf '%s' '{\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\fnil\fcharset204 Arial;}}{\colortbl ;\red0\green0\blue128;}\viewkind4\uc1\pard\cf1\f0\fs20 Hello, \b phone\b0 .\par}' \
    >"$work/sample.rtf"
  if "$tool" export "$work/sample.rtf" "$work/sample.txt"; then
    [ -f "$work/sample.htm" ] && grep -q 'Lectorel' "$work/sample.htm" &&
      grep -q 'phone' "$work/sample.htm" ||
      { echo "FAIL: export wrote no page sample.htm"; fail=1; }
    background=$("$tool" import "$work/sample.htm" "$work/back.rtf") ||
      { echo "FAIL: import of the exported page"; fail=1; }
    [ "$background" = "212,208,200" ] ||
      { echo "FAIL: import printed '$background', not the default background"; fail=1; }
    head -c 5 "$work/back.rtf" 2>/dev/null | grep -qF '{\rtf' ||
      { echo "FAIL: import wrote no RTF"; fail=1; }
  else
    echo "FAIL: export exit $?"; fail=1
  fi

  printf 'Just a letter.\n' >"$work/letter.htm"
  "$tool" import "$work/letter.htm" "$work/letter.rtf" 2>"$work/refused.txt"; rc=$?
  [ $rc -eq 3 ] || { echo "FAIL: a non-page gave exit $rc, not 3"; fail=1; }
  grep -qF 'Это не формат Lectorel' "$work/refused.txt" ||
    { echo "FAIL: a non-page was not refused by name"; fail=1; }
  [ ! -e "$work/letter.rtf" ] || { echo "FAIL: a refused page left an output"; fail=1; }
fi

[ $fail -eq 0 ] && echo "install OK (window: $window, converter: $converter)"
exit $fail
