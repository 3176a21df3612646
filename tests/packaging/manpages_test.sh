#!/bin/sh
# Each manual page formats without a single warning from man and groff.
# Usage: manpages_test.sh PAGE.1...
set -u
command -v man >/dev/null || { echo "man missing: skipped"; exit 77; }
# The pages hold Cyrillic text, which only a UTF-8 locale can show.
export LC_ALL=C.UTF-8 MANWIDTH=80 MAN_DISABLE_SECCOMP=1

fail=0
for page in "$@"; do
  err=$(man --warnings -l "$page" 2>&1 >/dev/null); rc=$?
  if [ $rc -ne 0 ] || [ -n "$err" ]; then
    printf 'FAIL: %s (exit %s)\n%s\n' "$page" "$rc" "$err"; fail=1; continue
  fi
  for section in NAME SYNOPSIS DESCRIPTION; do
    man -l "$page" 2>/dev/null | grep -q "^$section" ||
      { echo "FAIL: $page has no $section"; fail=1; }
  done
  echo "$page OK"
done
exit $fail
