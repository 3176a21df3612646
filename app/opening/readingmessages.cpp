/*
 * Turns the outcome of reading a file into Russian text for the user. A refused file gets one
 * message chosen by its error, with the path or sizes where they help; a file that was read gets a
 * single line joining the repairs and notices that apply.
 */
#include "readingmessages.h"

#include "documentfile.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace app {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Numbers in messages are written as a Russian reader writes them: a decimal comma, no grouping.
QString megabytes(double bytes, int decimals) {
  // The separator is dropped because the Russian locale would otherwise group the digits of large
  // numbers.
  QLocale russian(QLocale::Russian, QLocale::Russia);
  russian.setNumberOptions(QLocale::OmitGroupSeparator);
  const double value = bytes / (1024.0 * 1024.0);
  // 1572864 bytes with one decimal give "1,5". With none, the locale's default format applies,
  // which drops trailing zeros: 52428800 bytes give "50", not "50,0".
  return decimals > 0 ? russian.toString(value, 'f', decimals) : russian.toString(value);
}

QString tooLargeText(const std::string& path, std::uintmax_t size) {
  // The limit is shown without forced decimals, the file's own size below with one.
  const QString largest = megabytes(static_cast<double>(readers::kLargestFileBytes), 0);
  // A file under the limit that was still too large is an archive that unpacks to more.
  if (size <= readers::kLargestFileBytes)
    return QStringLiteral(
               "Файл слишком велик\n%1\nв распакованном виде больше %2 МБ; открываются файлы до %2 МБ")
        .arg(qs(path), largest);
  // Passing all the values to one arg() call fills the markers in a single pass, so a path that
  // itself contains "%2" is shown unchanged.
  return QStringLiteral("Файл слишком велик\n%1\n%2 МБ; открываются файлы до %3 МБ")
      .arg(qs(path), megabytes(static_cast<double>(size), 1), largest);
}

bool has(const std::vector<readers::Notice>& notices, readers::Notice notice) {
  return std::find(notices.begin(), notices.end(), notice) != notices.end();
}

// The RTF reader's repairs, each with its count: a count after a colon needs no plural forms.
QString repairsText(const rtf::RtfRepairs& repairs) {
  QStringList parts;
  const auto add = [&parts](int count, const QString& what) {
    // The first arg() fills %1 with the wording, the second %2 with the count, so the wording must
    // hold no marker of its own. Three stray braces read "лишних закрывающих скобок: 3"; a zero
    // count adds nothing.
    if (count > 0) parts << QStringLiteral("%1: %2").arg(what).arg(count);
  };
  add(repairs.unbalancedBraces, QStringLiteral("лишних закрывающих скобок"));
  add(repairs.tooDeepGroups, QStringLiteral("слишком глубоко вложенных групп"));
  add(repairs.invalidHexEscapes, QStringLiteral("неверных кодов символов"));
  // A flag rather than a count, so it goes in without a number.
  if (repairs.cutShort) parts << QStringLiteral("файл обрывается на середине");
  return QStringLiteral("Файл исправлен при чтении: ") + parts.join(QStringLiteral(", "));
}

}  // namespace

QString refusalText(readers::ReadError error, const std::string& path, std::uintmax_t size,
                    const Settings& settings) {
  // Only TooLarge uses size, and only NotAPage uses the settings, for the product's name.
  switch (error) {
    case readers::ReadError::NotText: return QStringLiteral("Это не текстовый файл");
    case readers::ReadError::NotAPage: return QStringLiteral("Это не формат ") + qs(settings.productName);
    case readers::ReadError::Damaged: return QStringLiteral("Файл повреждён или не дочитан\n") + qs(path);
    case readers::ReadError::TooLarge: return tooLargeText(path, size);
    case readers::ReadError::Unsafe:
      return QStringLiteral("Файл ссылается на другие файлы за своими пределами и не открыт\n") + qs(path);
  }
  // Reached only by a value outside the cases above, which gets the same wording as NotText.
  return QStringLiteral("Это не текстовый файл");
}

QString readingNote(const readers::ReadResult& read) {
  // The order of the notes is fixed here, whatever the order of the notices, and a notice given
  // twice is told once. An empty list joins to an empty string.
  QStringList notes;
  if (read.repairs.any()) notes << repairsText(read.repairs);
  if (has(read.notices, readers::Notice::MarkupMended))
    notes << QStringLiteral("Разметка повреждена: прочитано, что удалось");
  if (has(read.notices, readers::Notice::PicturesLeftOut)) notes << QStringLiteral("Рисунки не сохраняются");
  if (has(read.notices, readers::Notice::TablesAsText)) notes << QStringLiteral("Таблицы стали текстом");
  if (has(read.notices, readers::Notice::NotesAtEnd)) notes << QStringLiteral("Сноски перенесены в конец");
  return notes.join(QStringLiteral("; "));
}

}  // namespace app
