#!/bin/sh
# The AppStream metainfo validates offline, names the desktop entry that is
# installed beside it and the file types that entry opens.
# Usage: metainfo_test.sh METAINFO.xml DESKTOP-ID
set -u
metainfo=$1
desktop_id=$2
command -v appstreamcli >/dev/null || { echo "appstreamcli missing: skipped"; exit 77; }

appstreamcli validate --no-net --no-color "$metainfo"; rc=$?
[ $rc -eq 0 ] || { echo "FAIL: appstreamcli exit $rc"; exit 1; }

fail=0
grep -qF "<launchable type=\"desktop-id\">$desktop_id</launchable>" "$metainfo" ||
  { echo "FAIL: launchable is not $desktop_id"; fail=1; }
grep -qF "<id>${desktop_id%.desktop}</id>" "$metainfo" ||
  { echo "FAIL: id does not match $desktop_id"; fail=1; }
for type in text/plain text/html; do
  grep -qF "<mediatype>$type</mediatype>" "$metainfo" ||
    { echo "FAIL: media type $type not listed"; fail=1; }
done
[ $fail -eq 0 ] && echo "metainfo OK"
exit $fail
