#!/bin/sh
# Draws the pictures and icons again with the scripts in resources/ into OUT and
# compares them with the committed ones, byte for byte, in both directions: a
# drawing and its picture cannot drift apart, and nothing drawn goes uncommitted.
# Usage: pictures_test.sh SOURCE_DIR OUT
set -u
root=$1
out=$2

if ! command -v python3 >/dev/null 2>&1; then
  echo "python3 is needed to draw the pictures (scripts/install-deps.sh installs it)"
  exit 1
fi
rm -rf "$out"
mkdir -p "$out"
python3 "$root/resources/draw_pictures.py" --out "$out" || { echo "drawing failed"; exit 1; }

status=0
compare() {  # committed folder, drawn folder, pattern
  for drawn in "$2"/$3; do
    [ -e "$drawn" ] || continue
    name=$(basename "$drawn")
    if [ ! -e "$1/$name" ]; then
      echo "drawn but not committed: $1/$name"
      status=1
    elif ! cmp -s "$1/$name" "$drawn"; then
      echo "differs from its drawing: $1/$name (drawn: $drawn)"
      status=1
    fi
  done
  for committed in "$1"/$3; do
    [ -e "$committed" ] || continue
    if [ ! -e "$2/$(basename "$committed")" ]; then
      echo "committed but no longer drawn: $committed"
      status=1
    fi
  done
}
compare "$root/resources" "$out" "*.xpm"
compare "$root/packaging/icons" "$out/icons" "*"
[ $status -eq 0 ] && echo "every picture and icon matches its drawing"
exit $status
