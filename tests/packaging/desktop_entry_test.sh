#!/bin/sh
# The desktop entry passes the validator without errors or warnings, hands
# the program the file it opens and offers it for texts, pages, books and documents.
# Usage: desktop_entry_test.sh ENTRY.desktop
set -u
entry=$1
command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate missing: skipped"; exit 77; }

out=$(desktop-file-validate "$entry" 2>&1); rc=$?
printf '%s\n' "$out"
[ $rc -eq 0 ] || { echo "FAIL: validator exit $rc"; exit 1; }
if printf '%s\n' "$out" | grep -Eq ': (error|warning):'; then
  echo "FAIL: validator complained"; exit 1
fi

fail=0
for line in 'Name=Lectorel' 'Exec=lectorel %f' 'Icon=lectorel' 'Type=Application' \
            'Categories=Office;TextTools;' 'MimeType=text/plain;text/html;application/xhtml+xml;text/rtf;application/rtf;application/x-fictionbook+xml;application/x-zip-compressed-fb2;application/epub+zip;application/vnd.openxmlformats-officedocument.wordprocessingml.document;application/vnd.oasis.opendocument.text;'; do
  grep -qxF "$line" "$entry" || { echo "FAIL: missing line $line"; fail=1; }
done
for key in 'Comment=' 'Comment\[ru\]='; do
  grep -q "^$key" "$entry" || { echo "FAIL: missing $key"; fail=1; }
done
[ $fail -eq 0 ] && echo "desktop entry OK"
exit $fail
