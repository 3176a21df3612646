/*
 * Holds the Open dialog's two lists, file types and encodings. The encoding picker, its reverse
 * lookup and the names all draw on offeredEncodings(), so the order of that one table decides
 * which encoding a picker position means.
 */
#include "openfiletypes.h"

#include "booksave.h"
#include "encodingnames.h"

namespace app {

std::vector<tk::FileFilter> openFileTypes() {
  const tk::FileFilter page = pageFileType();
  std::vector<tk::FileFilter> formats{
      {QStringLiteral("Текстовые файлы"), QStringLiteral("*.txt")},
      page,
      {QStringLiteral("RTF"), QStringLiteral("*.rtf")},
      {QStringLiteral("FictionBook"), QStringLiteral("*.fb2;*.fb2.zip")},
      {QStringLiteral("EPUB"), QStringLiteral("*.epub")},
      {QStringLiteral("Word"), QStringLiteral("*.docx")},
      {QStringLiteral("OpenDocument"), QStringLiteral("*.odt")},
      {QStringLiteral("Веб-страницы"), QStringLiteral("*.html;*.htm;*.xhtml")},
  };
  // The first type gathers the patterns of all the others, each once.
  QStringList every;
  // A type may hold several patterns parted by semicolons, so "*.fb2;*.fb2.zip" adds two; one that
  // an earlier type already gave is skipped.
  for (const auto& [name, patterns] : formats)
    for (const QString& pattern : patterns.split(QLatin1Char(';')))
      if (!every.contains(pattern)) every << pattern;
  // The gathered type goes in only after the loop has finished, since inserting may reallocate the
  // vector being walked. The catch-all "*" is added later still, which keeps it out of the
  // gathered patterns.
  formats.insert(formats.begin(), {QStringLiteral("Все тексты и книги"), every.join(QLatin1Char(';'))});
  formats.push_back({QStringLiteral("Все файлы"), QStringLiteral("*")});
  return formats;
}

const std::vector<codec::TextEncoding>& offeredEncodings() {
  using codec::TextEncoding;
  // Built once, on the first call, so the returned reference stays valid between calls.
  static const std::vector<TextEncoding> encodings{
      TextEncoding::Utf8,        TextEncoding::Utf16Le,   TextEncoding::Utf16Be,
      TextEncoding::Windows1251, TextEncoding::Koi8R,     TextEncoding::Koi8U,
      TextEncoding::Cp866,       TextEncoding::Iso8859_5, TextEncoding::MacCyrillic};
  return encodings;
}

QString encodingName(codec::TextEncoding encoding) {
  const std::string_view name = codec::displayName(encoding);
  // A string_view need not end in a NUL, so its length is passed along.
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QStringList encodingChoices() {
  // This entry takes position 0 and shifts the encodings by one; encodingOfChoice undoes the
  // shift.
  QStringList choices{QStringLiteral("Кодировка: Определить автоматически")};
  for (const codec::TextEncoding encoding : offeredEncodings()) choices << encodingName(encoding);
  return choices;
}

std::optional<codec::TextEncoding> encodingOfChoice(int choice) {
  const auto& encodings = offeredEncodings();
  // With nine encodings, choice 1 gives Utf8 and 9 gives MacCyrillic; 0, negative numbers and 10
  // or more give none.
  if (choice < 1 || choice > static_cast<int>(encodings.size())) return std::nullopt;
  return encodings[static_cast<std::size_t>(choice - 1)];
}

}  // namespace app
