/*
 * Chooses the converter's words: two constant tables, English and Russian, hold one text for each
 * enumerator of Message at the index equal to its value. The language is worked out once per run
 * from three locale variables and kept, so lookups that name no language agree with each other.
 * Counted texts go through the plural rule first, which picks one of three neighbouring
 * enumerators, and then through the same lookup. The enum, both tables and the order of the plural
 * triples have to change together, since only position ties a message to its words.
 */
#include "messagecatalogue.h"

#include <cstdlib>
#include <iterator>

namespace cli {

namespace {

// The neighbouring literals join into one string, so each printed line carries its own line end,
// and a missing one would run two lines together. The seven spaces before the later commands are
// the width of "usage: ", which keeps the program's name in one column. An option added here also
// belongs in the help below and in both Russian texts.
constexpr std::string_view kUsageEn =
    "usage: lectorel-convert export IN.rtf OUT.htm [--background R,G,B] [--smartphone]\n"
    "       lectorel-convert import IN.htm OUT.rtf\n"
    "       lectorel-convert page IN... [-d DIR] [-j N] [--background R,G,B] [--smartphone|--classic]\n"
    "                        [--encoding NAME] [--reflow]\n"
    "       lectorel-convert book IN... [-d DIR] [-j N] (--fb2|--epub) [--title T] [--author A]\n"
    "                        [--lang L] [--genre G] [--encoding NAME] [--keep-lines]\n"
    "       lectorel-convert --help | --version\n";
// A fixed text with nothing filled in at run time: the default background, the encoding names and
// the exit statuses are plain words, so a change to one of them elsewhere needs the same change
// here and in kHelpRu. The help also quotes the table: "not a text file" is the NotText entry and
// "repaired IN: WHAT" begins with the Repaired one, so rewording those entries makes the help
// disagree. Backslashes are doubled in the source and print single.
constexpr std::string_view kHelpEn =
    "Converts between the editor's RTF, plain text and Lectorel phone pages.\n"
    "A page shows the document's text exactly, in UTF-8: every character the\n"
    "document holds, tabs as eight spaces, each paragraph ended by CR LF, and\n"
    "no RTF. Its only tags are <b> </b>, <u> </u>, <big>, <small> and\n"
    "</big></small> (the medium size), each where bold, underline or the size\n"
    "changes; other sizes show at the medium size. The text colour is the\n"
    "document's first; italic, fonts and other colours are not kept. In any\n"
    "browser the page shows the text exactly as typed: &, < and > are written\n"
    "as &amp;, &lt; and &gt;, so a typed </pre>, <script> or &lt; is text,\n"
    "never markup, and a typed \\'cf is written &#92;'cf; a document that\n"
    "begins with an empty line gets one more line end after <pre>, which the\n"
    "browser drops. A page written before this opens as a browser shows it:\n"
    "its entities become their characters (a typed &lt; on it opens as <),\n"
    "the line end right after <pre> is dropped, and an & that begins no\n"
    "entity stays as it is.\n"
    "\n"
    "  export IN.rtf OUT.htm [--background R,G,B] [--smartphone]\n"
    "      Writes the phone page of the RTF file IN.rtf, read by the RTF reader\n"
    "      of every RTF input (formatting in a group ends with its group). The\n"
    "      page is written to OUT with its extension replaced by \".htm\" (a\n"
    "      name without an extension gets \".htm\" added). R,G,B is the page\n"
    "      background, each component 0 to 255; the default is 212,208,200.\n"
    "      --smartphone writes a page for today's smartphones, whose browsers\n"
    "      then wrap long paragraphs at the screen's width; the default is the\n"
    "      classic page.\n"
    "\n"
    "  import IN.htm OUT.rtf\n"
    "      Writes the document of the phone page IN.htm as RTF to OUT.rtf, a\n"
    "      character that Windows-1251 lacks as \\uN, and prints the page's\n"
    "      background as R,G,B (components may be negative, as pages with\n"
    "      lower-case hex digits give).\n"
    "\n"
    "  page IN... [-d DIR] [-j N] [--background R,G,B] [--smartphone|--classic] [--encoding NAME]\n"
    "           [--reflow]\n"
    "      Writes the phone page of each IN as the window would save it: a .txt\n"
    "      file is read as plain text in Arial 9 pt black, a .rtf file as RTF,\n"
    "      a .htm page as the window opens it. Extensions match in any letter\n"
    "      case, and a name ending in \"htm\" is a page, as in the window; other\n"
    "      names fail. A plain text's encoding is found from its bytes: UTF-8\n"
    "      or UTF-16 (with or without a byte-order mark), Windows-1251, KOI8-R,\n"
    "      KOI8-U, CP866, ISO-8859-5 or Mac Cyrillic, Windows-1251 when in\n"
    "      doubt; --encoding NAME reads every .txt input in NAME instead\n"
    "      (utf-8, utf-16le, utf-16be, utf-16, windows-1251 or cp1251, koi8-r,\n"
    "      koi8-u, cp866 or ibm866 or dos, iso-8859-5, mac-cyrillic, in any\n"
    "      letter case). A .txt file that is no text in it (a program, a\n"
    "      picture, an archive, a file with NUL bytes) fails with \"not a text\n"
    "      file\".\n"
    "      Each page goes beside its IN, named by the rule of export (so a\n"
    "      .htm page is rewritten in place), or into the folder DIR under the\n"
    "      same name. Prints \"IN -> PAGE\" for each page written and carries\n"
    "      on past a file that fails; a file whose page another file of the\n"
    "      run has written fails too. A page read in keeps its own background\n"
    "      (components held to 0 to 255), as opening and saving it in the\n"
    "      window does; --background replaces it, and is the background of\n"
    "      the other pages (default as for export). A page read in keeps its\n"
    "      kind (classic or smartphone) unless --smartphone or --classic says\n"
    "      which kind every page of the run is; other inputs give classic\n"
    "      pages unless told. DIR must exist. A file the RTF reader had to\n"
    "      mend (an unbalanced brace, groups nested too deep, an invalid hex\n"
    "      escape, a file cut short) still gives its page, with a line\n"
    "      \"repaired IN: WHAT\" on stderr; the exit status stays the same.\n"
    "      --reflow gives a .txt file its structure first, as book does.\n"
    "      Up to N files convert at once (-j N; by default as many as the\n"
    "      machine has cores). The lines, messages, pages and exit status are\n"
    "      those of converting one file at a time, printed in the order of\n"
    "      the files, and which file owns a page is decided in that order.\n"
    "\n"
    "  book IN... [-d DIR] [-j N] (--fb2|--epub) [--title T] [--author A] [--lang L] [--genre G]\n"
    "           [--encoding NAME] [--keep-lines]\n"
    "      Writes a book for reader apps of each IN, read as page reads it:\n"
    "      FictionBook 2.0 (.fb2) with --fb2, EPUB 3 (.epub) with --epub. A\n"
    "      paragraph all in the large size is a heading and starts a chapter,\n"
    "      listed in the table of contents; the text before the first heading\n"
    "      is a chapter without a title. Bold, underline and the small size\n"
    "      are kept (FB2 shows underline as emphasis and has no sizes); empty\n"
    "      paragraphs are empty lines, tabs eight spaces. The title is T, else\n"
    "      the first heading when the text starts with one that names no\n"
    "      chapter, else the file name without extension; the author A (\"First Last\" split at the last\n"
    "      space), else \"Неизвестный автор\"; the language tag L (ru, en-GB),\n"
    "      else ru; the FB2 genre G from the FictionBook list (prose_classic),\n"
    "      else unrecognised. The book is dated today, or by\n"
    "      SOURCE_DATE_EPOCH when set, and the same input gives the same bytes.\n"
    "      Each book goes beside its IN with the extension replaced, or into\n"
    "      the folder DIR; lines, messages, -j N and exit status as for page.\n"
    "      A .txt file is given its structure first: the lines of a text\n"
    "      wrapped at a fixed width are joined into its paragraphs (told by\n"
    "      indented first lines or blank lines between them; blank lines that\n"
    "      part paragraphs go), a word broken by a hyphen at a line end is\n"
    "      joined without it when the text has it whole elsewhere, and lines of\n"
    "      their own such as \"Глава первая\", \"ЧАСТЬ II\", \"XII\", \"Пролог\" or\n"
    "      a name in capitals between blank lines become headings in the large\n"
    "      size, a chapter's name on the next line joining its heading. Verse,\n"
    "      dialogue and \"* * *\" keep their lines; no other character changes.\n"
    "      --keep-lines keeps every line a paragraph. RTF files and pages are\n"
    "      never restructured.\n"
    "\n"
    "  --version\n"
    "      Prints the version.\n"
    "\n"
    "Outputs are written to a temporary file in the same folder and then\n"
    "renamed, so a failed run never leaves a partial file behind.\n"
    "\n"
    "Exit status: 0 success; 2 usage error, an input that cannot be read or\n"
    "is no text, or an output that cannot be written (for page: any file\n"
    "failed other than by being refused); 3 the input of import is not a Lectorel page\n"
    "(for page: the only failures were .htm files that are not pages).\n";

// The indent is fifteen spaces, the width of "использование: ": thirteen letters, a colon and a
// space. That counts columns, not bytes; in UTF-8 the letters alone take 26 bytes, so size() is no
// measure for aligning these lines. The synopsis of page spans two literals: the first ends in a
// space instead of a line end, so both print as one line with the options kept apart.
constexpr std::string_view kUsageRu =
    "использование: lectorel-convert export IN.rtf OUT.htm [--background R,G,B] [--smartphone]\n"
    "               lectorel-convert import IN.htm OUT.rtf\n"
    "               lectorel-convert page IN... [-d DIR] [-j N] [--background R,G,B] "
    "[--smartphone|--classic]\n"
    "                                [--encoding NAME] [--reflow]\n"
    "               lectorel-convert book IN... [-d DIR] [-j N] (--fb2|--epub) [--title T] [--author A]\n"
    "                                [--lang L] [--genre G] [--encoding NAME] [--keep-lines]\n"
    "               lectorel-convert --help | --version\n";
// Wrapped on its own, so it matches kHelpEn by paragraph and not by line. Its quotes follow the
// Russian table: "это не текстовый файл" is the NotText entry, and "исправлено в IN: ЧТО" begins
// with the Repaired one. The size check below sees only the number of entries, so a paragraph
// changed in one language has to be carried over to the other by hand.
constexpr std::string_view kHelpRu =
    "Преобразует RTF редактора, простой текст и страницы Lectorel для телефона\n"
    "друг в друга. Страница показывает текст документа точно, в UTF-8: каждый\n"
    "символ документа, табуляцию как восемь пробелов, конец каждого абзаца как\n"
    "CR LF, и никакого RTF. Её единственные теги — <b> </b>, <u> </u>, <big>,\n"
    "<small> и </big></small> (средний размер), каждый там, где меняется\n"
    "жирность, подчёркивание или размер; другие размеры показываются средним.\n"
    "Цвет текста — первый цвет документа; курсив, шрифты и другие цвета не\n"
    "сохраняются. В любом браузере страница показывает текст в точности как\n"
    "набран: &, < и > записываются как &amp;, &lt; и &gt;, так что набранные\n"
    "</pre>, <script> или &lt; — текст, а не разметка, а набранное \\'cf\n"
    "записывается как &#92;'cf; документ, начинающийся с пустой строки,\n"
    "получает после <pre> ещё один конец строки, который браузер отбрасывает.\n"
    "Страница, записанная раньше, открывается так, как её показывает браузер:\n"
    "её сущности становятся своими символами (набранное на ней &lt; открывается\n"
    "как <), конец строки сразу после <pre> отбрасывается, а &, с которого не\n"
    "начинается сущность, остаётся как есть.\n"
    "\n"
    "  export IN.rtf OUT.htm [--background R,G,B] [--smartphone]\n"
    "      Записывает страницу для телефона из RTF-файла IN.rtf, прочитанного\n"
    "      тем же читателем RTF, что и любой RTF (оформление в группе кончается\n"
    "      вместе с группой). Страница записывается в OUT с расширением,\n"
    "      заменённым на \".htm\" (к имени без расширения добавляется \".htm\").\n"
    "      R,G,B — фон страницы, каждая составляющая от 0 до 255; по умолчанию\n"
    "      212,208,200. --smartphone записывает страницу для современных\n"
    "      смартфонов, браузеры которых переносят длинные абзацы по ширине\n"
    "      экрана; по умолчанию — классическая страница.\n"
    "\n"
    "  import IN.htm OUT.rtf\n"
    "      Записывает документ страницы IN.htm как RTF в OUT.rtf (символ, которого\n"
    "      нет в Windows-1251, — как \\uN) и печатает фон страницы как R,G,B\n"
    "      (составляющие бывают отрицательными, как у страниц со строчными\n"
    "      шестнадцатеричными цифрами).\n"
    "\n"
    "  page IN... [-d DIR] [-j N] [--background R,G,B] [--smartphone|--classic] [--encoding NAME]\n"
    "           [--reflow]\n"
    "      Записывает страницу для телефона из каждого IN так, как её сохранило\n"
    "      бы окно: файл .txt читается как простой текст шрифтом Arial 9 пт\n"
    "      чёрного цвета, файл .rtf — как RTF, страница .htm — как её открывает\n"
    "      окно. Расширения сравниваются без учёта регистра, и имя, кончающееся\n"
    "      на \"htm\", — страница, как в окне; другие имена не принимаются.\n"
    "      Кодировка простого текста определяется по его байтам: UTF-8 или\n"
    "      UTF-16 (с меткой порядка байтов или без неё), Windows-1251, KOI8-R,\n"
    "      KOI8-U, CP866, ISO-8859-5 или Mac Cyrillic, при сомнении\n"
    "      Windows-1251; --encoding NAME читает вместо этого каждый .txt в NAME\n"
    "      (utf-8, utf-16le, utf-16be, utf-16, windows-1251 или cp1251, koi8-r,\n"
    "      koi8-u, cp866, ibm866 или dos, iso-8859-5, mac-cyrillic, в любом\n"
    "      регистре). Файл .txt, который в ней не текст (программа, картинка,\n"
    "      архив, файл с байтами NUL), не преобразуется: \"это не текстовый\n"
    "      файл\".\n"
    "      Каждая страница ложится рядом со своим IN под именем по правилу\n"
    "      export (так что страница .htm переписывается на месте) или в папку\n"
    "      DIR под тем же именем. Печатает \"IN -> PAGE\" для каждой записанной\n"
    "      страницы и продолжает после файла, который не удался; файл, страницу\n"
    "      которого уже записал другой файл того же запуска, тоже не удаётся.\n"
    "      Прочитанная страница сохраняет свой фон (составляющие в пределах от\n"
    "      0 до 255), как при открытии и сохранении в окне; --background\n"
    "      заменяет его и задаёт фон остальных страниц (по умолчанию как у\n"
    "      export). Прочитанная страница сохраняет свой вид (классическая или\n"
    "      для смартфона), если --smartphone или --classic не задаёт вид всех\n"
    "      страниц запуска; остальные входы без указания дают классические\n"
    "      страницы. Папка DIR должна существовать. Файл, который читателю RTF\n"
    "      пришлось исправить (непарная скобка, слишком глубоко вложенные\n"
    "      группы, неверный шестнадцатеричный код, оборванный файл), всё равно\n"
    "      даёт страницу и строку \"исправлено в IN: ЧТО\" в stderr; код\n"
    "      завершения не меняется. --reflow сначала восстанавливает структуру\n"
    "      файла .txt, как это делает book.\n"
    "      До N файлов преобразуются одновременно (-j N; по умолчанию столько,\n"
    "      сколько у машины ядер). Строки, сообщения, страницы и код завершения\n"
    "      те же, что при преобразовании по одному файлу, печатаются в порядке\n"
    "      файлов, и какому файлу принадлежит страница, решает этот порядок.\n"
    "\n"
    "  book IN... [-d DIR] [-j N] (--fb2|--epub) [--title T] [--author A] [--lang L] [--genre G]\n"
    "           [--encoding NAME] [--keep-lines]\n"
    "      Записывает книгу для приложений-читалок из каждого IN, прочитанного\n"
    "      так же, как его читает page: FictionBook 2.0 (.fb2) с --fb2, EPUB 3\n"
    "      (.epub) с --epub. Абзац целиком крупного размера — заголовок; он\n"
    "      начинает главу, которая входит в оглавление; текст до первого\n"
    "      заголовка — глава без названия. Жирный шрифт, подчёркивание и мелкий\n"
    "      размер сохраняются (FB2 показывает подчёркивание как выделение и не\n"
    "      знает размеров); пустые абзацы — пустые строки, табуляция — восемь\n"
    "      пробелов. Название — T, иначе первый заголовок, если текст\n"
    "      начинается с заголовка, который не называет главу, иначе имя файла\n"
    "      без расширения; автор — A (\"Имя Фамилия\" делится по последнему\n"
    "      пробелу), иначе \"Неизвестный автор\"; тег языка L (ru, en-GB), иначе\n"
    "      ru; жанр FB2 G из списка FictionBook (prose_classic), иначе\n"
    "      unrecognised. Книга датируется сегодняшним днём или SOURCE_DATE_EPOCH,\n"
    "      если он задан, и один и тот же вход даёт одни и те же байты.\n"
    "      Каждая книга ложится рядом со своим IN с заменённым расширением или в\n"
    "      папку DIR; строки, сообщения, -j N и код завершения — как у page.\n"
    "      Сначала восстанавливается структура файла .txt: строки текста,\n"
    "      разбитого по постоянной ширине, соединяются в абзацы (их отличают\n"
    "      красные строки или пустые строки между ними; пустые строки между\n"
    "      абзацами уходят), слово, перенесённое через дефис в конце строки,\n"
    "      соединяется без дефиса, если в тексте оно встречается целым, а\n"
    "      отдельные строки вроде \"Глава первая\", \"ЧАСТЬ II\", \"XII\", \"Пролог\"\n"
    "      или название прописными между пустыми строками становятся заголовками\n"
    "      крупного размера, и название главы на следующей строке присоединяется\n"
    "      к её заголовку. Стихи, диалоги и \"* * *\" сохраняют свои строки;\n"
    "      никакие другие символы не меняются. --keep-lines оставляет каждую\n"
    "      строку абзацем. RTF-файлы и страницы никогда не перестраиваются.\n"
    "\n"
    "  --version\n"
    "      Печатает версию.\n"
    "\n"
    "Выходные файлы записываются во временный файл в той же папке и затем\n"
    "переименовываются, так что неудачный запуск никогда не оставляет\n"
    "недописанный файл.\n"
    "\n"
    "Код завершения: 0 — успех; 2 — ошибка в параметрах, вход, который не\n"
    "читается или не является текстом, или выход, который не записывается\n"
    "(для page: любой файл не удался иначе, чем отказом); 3 — вход import не\n"
    "является страницей Lectorel (для page: единственные неудачи — файлы\n"
    ".htm, которые не являются страницами).\n";

// Indexed by Message, in its order.
constexpr std::string_view kEnglish[] = {
    kUsageEn,
    kHelpEn,
    "no command given",                                        // NoCommand
    "unknown command ",                                        // UnknownCommand
    "unknown option ",                                         // UnknownOption
    "expected two file names",                                 // ExpectedTwoFiles
    "expected at least one file name",                         // ExpectedFiles
    "-d needs a folder",                                       // FolderNeeded
    "-j needs a number of jobs",                               // JobsNeeded
    "-j wants a number of jobs, 1 or more",                    // JobsWanted
    "--smartphone and --classic exclude each other",           // KindsExclude
    "--fb2 and --epub exclude each other",                     // FormatsExclude
    " needs a value",                                          // ValueNeeded
    "--encoding needs a name such as koi8-r or utf-16",        // EncodingNeeded
    "unknown encoding ",                                       // UnknownEncoding
    "--background needs a value R,G,B",                        // BackgroundNeeded
    "--background wants R,G,B with each component 0 to 255",   // BadColour
    "book needs --fb2 or --epub",                              // BookFormatNeeded
    "unknown genre ",                                          // UnknownGenre
    "a genre of the FictionBook list, such as prose_classic",  // GenreExample
    "--lang needs a language tag such as ru or en-GB, not ",   // LanguageTagNeeded
    "cannot read ",                                            // CannotRead
    "cannot write ",                                           // CannotWrite
    "cannot write into ",                                      // CannotWriteInto
    "cannot convert ",                                         // CannotConvert
    "already the page of ",                                    // AlreadyPageOf
    "already the book of ",                                    // AlreadyBookOf
    "repaired ",                                               // Repaired
    "note ",                                                   // Note
    "not a text file",                                         // NotText
    "the file is damaged",                                     // Damaged
    "larger than ",                                            // LargerThan
    " MiB, read or unpacked",                                  // MiBReadOrUnpacked
    "the file refers to others outside it",                    // Unsafe
    "not a page",                                              // NotAPage
    "unbalanced brace",                                        // UnbalancedBraceOne
    "unbalanced braces",                                       // UnbalancedBraceFew
    "unbalanced braces",                                       // UnbalancedBraceMany
    "group nested too deep",                                   // TooDeepGroupOne
    "groups nested too deep",                                  // TooDeepGroupFew
    "groups nested too deep",                                  // TooDeepGroupMany
    "invalid hex escape",                                      // InvalidHexEscapeOne
    "invalid hex escapes",                                     // InvalidHexEscapeFew
    "invalid hex escapes",                                     // InvalidHexEscapeMany
    "a file cut short",                                        // CutShort
    "markup that was not well-formed",                         // MarkupMended
    "pictures left out",                                       // PicturesLeftOut
    "tables as their text",                                    // TablesAsText
    "notes at the end",                                        // NotesAtEnd
};

// Indexed by Message, in its order.
constexpr std::string_view kRussian[] = {
    kUsageRu,
    kHelpRu,
    "команда не задана",                                                 // NoCommand
    "неизвестная команда ",                                              // UnknownCommand
    "неизвестный параметр ",                                             // UnknownOption
    "нужны два имени файлов",                                            // ExpectedTwoFiles
    "нужно хотя бы одно имя файла",                                      // ExpectedFiles
    "после -d нужна папка",                                              // FolderNeeded
    "после -j нужно число заданий",                                      // JobsNeeded
    "-j ждёт число заданий, 1 или больше",                               // JobsWanted
    "--smartphone и --classic исключают друг друга",                     // KindsExclude
    "--fb2 и --epub исключают друг друга",                               // FormatsExclude
    ": нужно значение",                                                  // ValueNeeded
    "после --encoding нужно имя кодировки, например koi8-r или utf-16",  // EncodingNeeded
    "неизвестная кодировка ",                                            // UnknownEncoding
    "после --background нужно значение R,G,B",                           // BackgroundNeeded
    "--background ждёт R,G,B, каждую составляющую от 0 до 255",          // BadColour
    "команде book нужен --fb2 или --epub",                               // BookFormatNeeded
    "неизвестный жанр ",                                                 // UnknownGenre
    "жанр из списка FictionBook, например prose_classic",                // GenreExample
    "--lang ждёт тег языка, например ru или en-GB, а не ",               // LanguageTagNeeded
    "не удаётся прочитать ",                                             // CannotRead
    "не удаётся записать ",                                              // CannotWrite
    "не удаётся записать в ",                                            // CannotWriteInto
    "не удаётся преобразовать ",                                         // CannotConvert
    "это уже страница файла ",                                           // AlreadyPageOf
    "это уже книга файла ",                                              // AlreadyBookOf
    "исправлено в ",                                                     // Repaired
    "примечание к ",                                                     // Note
    "это не текстовый файл",                                             // NotText
    "файл повреждён",                                                    // Damaged
    "больше ",                                                           // LargerThan
    " МиБ при чтении или распаковке",                                    // MiBReadOrUnpacked
    "файл ссылается на другие файлы вне себя",                           // Unsafe
    "это не страница",                                                   // NotAPage
    "непарная скобка",                                                   // UnbalancedBraceOne
    "непарные скобки",                                                   // UnbalancedBraceFew
    "непарных скобок",                                                   // UnbalancedBraceMany
    "слишком глубоко вложенная группа",                                  // TooDeepGroupOne
    "слишком глубоко вложенные группы",                                  // TooDeepGroupFew
    "слишком глубоко вложенных групп",                                   // TooDeepGroupMany
    "неверный шестнадцатеричный код",                                    // InvalidHexEscapeOne
    "неверных шестнадцатеричных кода",                                   // InvalidHexEscapeFew
    "неверных шестнадцатеричных кодов",                                  // InvalidHexEscapeMany
    "оборванный файл",                                                   // CutShort
    "разметка с ошибками",                                               // MarkupMended
    "рисунки опущены",                                                   // PicturesLeftOut
    "таблицы как их текст",                                              // TablesAsText
    "сноски в конце",                                                    // NotesAtEnd
};

// Enumerators count up from zero, so the last value plus one is their number: NotesAtEnd is 48,
// which makes 49. This holds only while NotesAtEnd stays last. A message added after it would
// leave the count at 49 while its own index, 49, lies just past the end of both tables; put new
// messages before it, or name the new last one here.
constexpr std::size_t kMessages = static_cast<std::size_t>(Message::NotesAtEnd) + 1;
// The tables leave their sizes to the compiler, so a forgotten row gives an array of 48 and stops
// the build here; with the size written in the declaration, the missing row would silently become
// an empty view. A comma lost between two rows is caught too, because the literals join into one
// entry. Order is not checked: two swapped rows still count 49 and would print each other's words,
// so compare the names at the row ends with the enum.
static_assert(std::size(kEnglish) == kMessages && std::size(kRussian) == kMessages);

// "ru", "ru_RU.UTF-8", "ru_UA@euro": a locale whose language is Russian.
bool namesRussian(std::string_view locale) {
  // The prefix test guarantees two characters, and the size test keeps locale[2] from being read
  // when there is no third. That third character has to end the language code, so "ru_RU.UTF-8"
  // passes, while a longer code that merely begins the same, such as "rum", fails at its 'm'.
  // Letter case counts: "RU" does not match.
  return locale.starts_with("ru") &&
         (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
}

}  // namespace

// Takes the values as arguments and reads no environment itself, so the result depends on the
// three strings alone. Their order is the order of precedence, the usual POSIX one for message
// texts. With LC_ALL unset, LC_MESSAGES "ru_RU.UTF-8" and LANG "en_US.UTF-8", the second decides
// and the answer is Russian.
Language languageOf(const char* lcAll, const char* lcMessages, const char* lang) {
  // The null test must come before the dereference, since getenv gives null for an unset variable.
  // An empty value counts as unset and the search goes on. The first value with content settles
  // the matter even when it is not Russian: LC_ALL "C" with LANG "ru_RU.UTF-8" gives English, and
  // LANG is not looked at.
  for (const char* variable : {lcAll, lcMessages, lang})
    if (variable && *variable) return namesRussian(variable) ? Language::Russian : Language::English;
  // Reached only when all three are null or empty, as in a process started with a bare
  // environment.
  return Language::English;
}

// One decision for the whole run, shared by the one-argument text() and by counted(). Callers that
// pass a Language to text() or countForm() bypass it.
Language messageLanguage() {
  // The first call initialises the static, and since C++11 other threads that arrive meanwhile
  // wait for it, so no lock is needed here. Only the Language value is kept, not the getenv
  // pointers, whose strings may change with the environment. A locale variable set after the first
  // call therefore has no effect on the messages.
  static const Language language =
      languageOf(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
  return language;
}

// Returns a view of a string literal, so nothing is allocated, the caller frees nothing and the
// view stays valid until the program ends. Entries meant to be joined to a name carry their own
// space or colon, because the languages differ: ValueNeeded after "--title" gives "--title needs a
// value" in English but "--title: нужно значение" in Russian. A separator added by the caller
// would come out double.
std::string_view text(Message message, Language language) {
  // A scoped enum does not convert to a number by itself, hence the cast: Usage gives 0, NoCommand
  // 2. The range is not checked here, so the argument has to be a declared enumerator, also when
  // it was made by arithmetic as in countForm.
  const auto index = static_cast<std::size_t>(message);
  // Whatever is not Russian reads the English table, so a third language needs its own table, a
  // branch here and a place in the size check.
  return language == Language::Russian ? kRussian[index] : kEnglish[index];
}

// Works on positions, not names: the enumerator given must be the One of a triple, with its Few
// and Many directly after it in the enum and in both tables. UnbalancedBraceOne is 35, so its
// other forms are 36 and 37. Given UnbalancedBraceMany instead, an offset of 2 would land on 39,
// TooDeepGroupFew, a different message. The language passed must be the one the text is then
// looked up in, or the form will not suit the words.
Message countForm(long count, Message one, Language language) {
  // Arithmetic is not defined for a scoped enum, so the step is made on int and cast back. Offset
  // 1 is the few form, offset 2 the many form.
  const auto form = [one](int offset) { return static_cast<Message>(static_cast<int>(one) + offset); };
  // English goes from one directly to many, so 0 and 2 both take the third enumerator. The Few
  // rows of kEnglish are not chosen here, yet they have to stay: both tables share one set of
  // indexes, and dropping a row would shift each later one.
  if (language == Language::English) return count == 1 ? one : form(2);
  // Russian: 1, 21, 31... take the first form; 2 to 4, 22 to 24... the second; the rest the third.
  const long tens = count % 100, units = count % 10;
  // The last digit decides except in the teens, so the last two digits, held in tens, are looked
  // at as well. 21 and 101 take the first form; 11 and 111 both leave 11 in tens and fall through
  // to the last return.
  if (units == 1 && tens != 11) return one;
  // 12 to 14 end in 2 to 4 but take the third form, and so do 112 to 114, which leave the same
  // remainder. 104 leaves 4 and passes by being below 12; 22 passes by being above 14.
  if (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) return form(1);
  // Takes 0, 5 to 20, 25 to 30 and so on. A negative count ends here too, because % keeps its sign
  // and neither test above matches a negative digit.
  return form(2);
}

// Form and words come from the same language, because countForm and the one-argument text() both
// get it from messageLanguage(). For 2 and UnbalancedBraceOne, English picks the Many row, "2
// unbalanced braces", and Russian the Few row, "2 непарные скобки"; for 5, Russian gives "5
// непарных скобок". As in countForm, the second argument has to be the first of a triple.
std::string counted(long count, Message one) {
  // The space is added here, since the rows of the triples have none at either end. The view is
  // copied into a std::string because operator+ does not join a string and a string_view before
  // C++26.
  return std::to_string(count) + ' ' + std::string(text(countForm(count, one, messageLanguage())));
}

}  // namespace cli
