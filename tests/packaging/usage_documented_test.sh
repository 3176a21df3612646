#!/bin/sh
# Every subcommand and option that `lectorel-convert --help` shows in its usage
# lines also appears in the README and in the manual page, so the three cannot
# drift apart. The usage is read from the built program each run.
# Usage: usage_documented_test.sh CONVERTER README MANPAGE
set -u
tool=$1
readme=$2
manpage=$3

help=$("$tool" --help) || { echo "FAIL: $tool --help exited with $?"; exit 1; }
# The usage lines: from "usage:" up to the first empty line.
usage=$(printf '%s\n' "$help" | sed -n '/^usage:/,/^$/p')
[ -n "$usage" ] || { echo "FAIL: no usage lines in --help"; exit 1; }

subcommands=$(printf '%s\n' "$usage" | awk '{
  for (i = 1; i < NF; ++i) if ($i == "lectorel-convert" && $(i + 1) !~ /^-/) print $(i + 1) }' | sort -u)
options=$(printf '%s\n' "$usage" | tr ' ' '\n' | sed -n 's/^\[*\(--*[A-Za-z][A-Za-z-]*\).*/\1/p' | sort -u)
[ -n "$subcommands" ] || { echo "FAIL: no subcommands found in the usage"; exit 1; }

# The manual page as plain words: "\-" is a hyphen, \fB and the like are fonts.
man=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\f(..//g' "$manpage")

has_word() {  # TEXT WORD: WORD stands on its own, not inside a longer word or option
  printf '%s\n' "$1" | grep -Eq -- "(^|[^A-Za-z0-9-])$2([^A-Za-z0-9-]|\$)"
}

fail=0
for s in $subcommands; do
  grep -Fq -- "lectorel-convert $s" "$readme" || { echo "FAIL: subcommand $s is not in $readme"; fail=1; }
  printf '%s\n' "$man" | grep -Eq -- "^\.B $s( |\$)" || { echo "FAIL: subcommand $s is not in $manpage"; fail=1; }
done
for o in $options; do
  has_word "$(cat "$readme")" "$o" || { echo "FAIL: option $o is not in $readme"; fail=1; }
  has_word "$man" "$o" || { echo "FAIL: option $o is not in $manpage"; fail=1; }
done
[ $fail -eq 0 ] && echo "documented:" $subcommands $options
exit $fail
