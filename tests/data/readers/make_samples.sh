#!/usr/bin/env bash
# Writes the plain-text samples beside this script: one short text in each encoding a plain
# text is read in, by the C library's iconv. They seed the textfile fuzzer and the reader's tests.
# Run again only to change the texts: tests/data/readers/make_samples.sh
set -euo pipefail
cd "$(dirname "$0")"

russian=$'Мороз и солнце; день чудесный!\r\nЕщё ты дремлешь, друг прелестный,\r\nПора, красавица, проснись.\r\n'
ukrainian=$'Садок вишневий коло хати,\r\nхрущі над вишнями гудуть, плугатарі з плугами йдуть.\r\n'

write() {  # name encoding text [byte-order mark]
  { printf '%b' "${4:-}"; printf '%s' "$3" | iconv -f UTF-8 -t "$2"; } >"$1"
}

write windows-1251.txt CP1251 "$russian"
write koi8-r.txt KOI8-R "$russian"
write koi8-u.txt KOI8-U "$ukrainian"
write cp866.txt CP866 "$russian"
write iso-8859-5.txt ISO-8859-5 "$russian"
write mac-cyrillic.txt MACCYRILLIC "$russian"
write utf-8.txt UTF-8 "$russian"
write utf-8-bom.txt UTF-8 "$russian" '\xEF\xBB\xBF'
write utf-16le-bom.txt UTF-16LE "$russian" '\xFF\xFE'
write utf-16le.txt UTF-16LE "$russian"
write utf-16be-bom.txt UTF-16BE "$russian" '\xFE\xFF'
write utf-16be.txt UTF-16BE "$russian"
