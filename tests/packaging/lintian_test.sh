#!/bin/sh
# Runs lintian on the Debian package that package_test.sh built: no error, no warning.
# Usage: lintian_test.sh PACKAGE_DIR
set -u
out=$1

command -v lintian >/dev/null || { echo "lintian missing: skipped"; exit 77; }
set -- "$out"/lectorel_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || { echo "no package in $out: skipped"; exit 77; }

# Root may run it (CI machines do); lintian warns about that on its own output only.
lintian --allow-root --fail-on error,warning --display-info "$1"
status=$?
[ $status -eq 0 ] && echo "lintian OK"
exit $status
