/*
 * Holds the command line's texts in two parallel tables, English and Russian, and picks one by the
 * CommandText value used as an index. The one-argument commandText asks russianLocale for the
 * language, while the other takes it from the caller. The views returned point at string literals,
 * so they stay valid for the whole run.
 */
#include "commandtexts.h"

#include <QLocale>
#include <QStringList>

#include <iterator>

namespace app {

namespace {

constexpr std::string_view kHelpEn =
    "usage: lectorel [FILE]\n"
    "       lectorel --help | --version\n"
    "\n"
    "Opens FILE in the Lectorel window: a plain text in any Cyrillic encoding,\n"
    "RTF, FictionBook (.fb2, .fb2.zip), EPUB, Word (.docx), OpenDocument (.odt),\n"
    "a web page or a phone page; without FILE the window opens lectorel.txt\n"
    "from the folder of the program file. Only the first FILE is opened.\n"
    "\n"
    "When Lectorel already runs from the same program file, FILE is opened in\n"
    "that window, which comes to the front, and this start ends at once.\n"
    "\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n"
    "  --         end of options: a FILE after it may start with \"-\"\n";

constexpr std::string_view kHelpRu =
    "использование: lectorel [ФАЙЛ]\n"
    "               lectorel --help | --version\n"
    "\n"
    "Открывает ФАЙЛ в окне Lectorel: простой текст в любой кириллической\n"
    "кодировке, RTF, FictionBook (.fb2, .fb2.zip), EPUB, Word (.docx),\n"
    "OpenDocument (.odt), веб-страницу или страницу для телефона; без ФАЙЛА окно\n"
    "открывает lectorel.txt из папки файла программы. Открывается только первый\n"
    "ФАЙЛ.\n"
    "\n"
    "Когда Lectorel уже запущен из того же файла программы, ФАЙЛ открывается в\n"
    "его окне, которое выходит на передний план, а этот запуск сразу кончается.\n"
    "\n"
    "  --help     напечатать этот текст и выйти\n"
    "  --version  напечатать версию и выйти\n"
    "  --         конец параметров: ФАЙЛ после него может начинаться с \"-\"\n";

// Indexed by CommandText, in its order.
constexpr std::string_view kEnglish[] = {
    kHelpEn,
    "unknown option ",
    "Try 'lectorel --help' for more information.",
    "one file is opened at a time; ignored:",
    "the running window did not take ",
    "stopped: ",
};

// The same order as the English table. An entry that ends in a space is ready for a name to be
// appended; the one ending in a colon needs the space added.
constexpr std::string_view kRussian[] = {
    kHelpRu,
    "неизвестный параметр ",
    "Подробнее: 'lectorel --help'.",
    "файлы открываются по одному; пропущены:",
    "запущенное окно не приняло ",
    "работа прервана: ",
};

// Counted from the last enumerator: Stopped is 5, so each table must have 6 entries. A text added
// after Stopped must be named here instead, or the count stays at 6. The check below compares
// counts only, so two swapped entries still compile.
constexpr std::size_t kTexts = static_cast<std::size_t>(CommandText::Stopped) + 1;
static_assert(std::size(kEnglish) == kTexts && std::size(kRussian) == kTexts);

}  // namespace

// Worked out on the first call and kept, so a locale changed later in the run has no effect.
bool russianLocale() {
  // Qt reads the variables in their order of precedence, as every program of the system does.
  static const bool russian = [] {
    const QStringList languages = QLocale::system().uiLanguages();
    // Only the most preferred language counts: Russian in second place still gives English, as
    // does an empty list.
    return !languages.isEmpty() && QLocale(languages.front()).language() == QLocale::Russian;
  }();
  return russian;
}

std::string_view commandText(CommandText text) { return commandText(text, russianLocale()); }

std::string_view commandText(CommandText text, bool russian) {
  const auto index = static_cast<std::size_t>(text);
  return russian ? kRussian[index] : kEnglish[index];
}

}  // namespace app
