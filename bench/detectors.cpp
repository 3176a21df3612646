// Measures the two Debian detectors, uchardet and enca, on short Russian and Ukrainian texts in
// each single-byte Cyrillic code page: how many of each length each names rightly, beside the
// program's own detectEncoding (enca and its checks). Texts are written out by iconv, so the
// samples depend on nothing of ours. `detectors -v` lists each miss.
#include <enca.h>
#include "encodingdetection.h"
#include "encodingnames.h"
#include <iconv.h>
#include <uchardet/uchardet.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A text known in UTF-8, so the right answer is fixed by the page it is encoded into. The length
// string is itself the key the scores are grouped by, so a new spelling opens a new column.
struct Sample {
  const char* length;  // "line", "dozen words", "paragraph"
  const char* text;    // UTF-8
  bool ukrainian;
};

// A text counts only for the pages that can hold all its characters: the paragraph with the dash
// «—» drops out of KOI8-R, CP866 and ISO-8859-5, and the Ukrainian texts with «і» out of KOI8-R
// and CP866. The totals therefore differ from page to page.
const std::vector<Sample> kSamples = {
    {"line", "Привет, мир!", false},
    {"line", "Мороз и солнце; день чудесный!", false},
    {"line", "Глава первая", false},
    {"line", "Я помню чудное мгновенье", false},
    {"line", "Всё смешалось в доме Облонских.", false},
    {"line", "Москва, 12 мая 1998 года", false},
    {"line", "Да.", false},
    {"line", "Привет", false},
    {"line", "ОГЛАВЛЕНИЕ", false},
    {"line", "Пушкин А. С. Стихотворения", false},
    {"line", "Ёжик в тумане", false},
    {"line", "Цена: 150 руб.", false},
    {"line", "Что делать?", false},
    {"line", "Любовь и голуби", false},
    {"line", "Садок вишневий коло хати", true},
    {"line", "Як умру, то поховайте мене на могилі", true},
    {"dozen words", "Мой дядя самых честных правил, когда не в шутку занемог, он уважать себя заставил.",
     false},
    {"dozen words",
     "Все счастливые семьи похожи друг на друга, каждая несчастливая семья несчастлива по-своему.", false},
    {"dozen words",
     "В начале июля, в чрезвычайно жаркое время, под вечер один молодой человек вышел из своей каморки.",
     false},
    {"dozen words",
     "Однажды весною, в час небывало жаркого заката, в Москве, на Патриарших прудах, появились два "
     "гражданина.",
     false},
    {"dozen words", "Сегодня мы поговорим о том, как быстро подготовить текст для чтения на телефоне.",
     false},
    {"dozen words", "Ще не вмерла України і слава, і воля, ще нам, браття молодії, усміхнеться доля.", true},
    {"dozen words", "Садок вишневий коло хати, хрущі над вишнями гудуть, плугатарі з плугами йдуть.", true},
    {"paragraph",
     "Не то чтоб он был так труслив и забит, совсем даже напротив; но с некоторого времени он был в "
     "раздражительном и напряженном состоянии, похожем на ипохондрию. Он до того углубился в себя и "
     "уединился от всех, что боялся даже всякой встречи, не только встречи с хозяйкой.",
     false},
    {"paragraph",
     "Все смешалось в доме Облонских. Жена узнала, что муж был в связи с бывшею в их доме "
     "француженкою-гувернанткой, и объявила мужу, что не может жить с ним в одном доме. Положение это "
     "продолжалось уже третий день и мучительно чувствовалось и самими супругами, и всеми членами семьи.",
     false},
    {"paragraph",
     "Эту книгу можно читать в дороге: в метро, в автобусе, в очереди. Откройте файл, выделите "
     "заголовки крупным шрифтом, сохраните страницу — и текст уже на экране вашего телефона. "
     "Никаких лишних программ не нужно.",
     false},
    {"paragraph",
     "Реве та стогне Дніпр широкий, сердитий вітер завива, додолу верби гне високі, горами хвилю "
     "підійма. І блідий місяць на ту пору із хмари де-де виглядав, неначе човен в синім морі, то "
     "виринав, то потопав.",
     true},
};

// One code page under two names: iconvName goes to iconv_open, label is compared with the
// detectors' answers and printed. The label must be spelled exactly as normalised() returns it, or
// right answers count as misses.
struct Page {
  const char* iconvName;
  const char* label;
  bool forUkrainian;  // KOI8-U is measured on Ukrainian texts only, the others on all
};

const std::vector<Page> kPages = {
    {"CP1251", "Windows-1251", false},   {"KOI8-R", "KOI8-R", false},
    {"KOI8-U", "KOI8-U", true},          {"CP866", "CP866", false},
    {"ISO-8859-5", "ISO-8859-5", false}, {"MACCYRILLIC", "MacCyrillic", false},
};

// Converts the whole text or nothing: one character the page lacks gives nullopt, so no
// half-converted sample reaches a detector.
std::optional<std::string> encode(const char* to, std::string_view utf8) {
  iconv_t cd = iconv_open(to, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // Room is reserved up front, so iconv needs only one call. «Привет» is 12 bytes in UTF-8, gets
  // 48 here and takes 6 in a single-byte page; the rest is cut off below by outLeft.
  std::string out(utf8.size() * 4, '\0');
  // iconv takes a non-const pointer but only moves it along the input, it does not write to the
  // text.
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* dst = out.data();
  std::size_t outLeft = out.size();
  const std::size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1)) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

// Both detectors' names brought to the labels above.
std::string normalised(std::string name) {
  // Upper case makes the lookup blind to case: "windows-1251" becomes "WINDOWS-1251" and comes out
  // as "Windows-1251". The cast keeps a negative char away from toupper, where it would be
  // undefined.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Keys must be in upper case, since the name has been raised before the search.
  static const std::map<std::string, std::string> kLabels = {{"WINDOWS-1251", "Windows-1251"},
                                                             {"CP1251", "Windows-1251"},
                                                             {"KOI8-R", "KOI8-R"},
                                                             {"KOI8-U", "KOI8-U"},
                                                             {"KOI8U", "KOI8-U"},
                                                             {"IBM866", "CP866"},
                                                             {"CP866", "CP866"},
                                                             {"ISO-8859-5", "ISO-8859-5"},
                                                             {"ISO8859-5", "ISO-8859-5"},
                                                             {"MAC-CYRILLIC", "MacCyrillic"},
                                                             {"MACCYRILLIC", "MacCyrillic"},
                                                             {"X-MAC-CYRILLIC", "MacCyrillic"},
                                                             {"MAC CYRILLIC", "MacCyrillic"},
                                                             {"KOI8-UNI", "KOI8-U"}};
  const auto found = kLabels.find(name);
  // An unlisted name comes back in upper case, "(none)" as "(NONE)"; it equals no label and so
  // scores as a miss.
  return found == kLabels.end() ? name : found->second;
}

// A new detector for each text, so nothing carries over from the last one. The name is asked for
// only after data_end, which closes the input, and is copied into a string before the detector
// that owns it is deleted. An empty name means no answer.
std::string byUchardet(const std::string& bytes) {
  uchardet_t u = uchardet_new();
  uchardet_handle_data(u, bytes.data(), bytes.size());
  uchardet_data_end(u);
  std::string name = uchardet_get_charset(u);
  uchardet_delete(u);
  return normalised(name.empty() ? "(none)" : name);
}

// language is the code enca picks its letter statistics by; main passes "ru" or "uk".
std::string byEnca(const std::string& bytes, const char* language) {
  EncaAnalyser a = enca_analyser_alloc(language);
  // The settings make enca answer as readily as it can: the slimmest lead over the second
  // candidate is enough, ambiguous results and texts with a single significant character are
  // accepted, and the garbage test is off. With stricter ones, texts as short as «Да.» could go
  // unanswered. Multibyte checks are off because the samples are in single-byte pages.
  enca_set_threshold(a, 1.0);
  enca_set_multibyte(a, 0);
  enca_set_ambiguity(a, 1);
  enca_set_garbage_test(a, 0);
  enca_set_termination_strictness(a, 0);
  enca_set_significant(a, 1);
  const EncaEncoding e =
      enca_analyse_const(a, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  // Null if the charset has no name in iconv's style.
  const char* name = enca_charset_name(e.charset, ENCA_NAME_STYLE_ICONV);
  enca_analyser_free(a);
  return normalised(name != nullptr ? name : "(none)");
}

}  // namespace

int main(int argc, char** argv) {
  const bool verbose = argc > 1 && std::string_view(argv[1]) == "-v";
  struct Score {
    int right = 0, total = 0;
  };
  // Two groupings of the same answers, filled together, so a detector's totals add up to the same
  // number in both.
  std::map<std::string, std::map<std::string, Score>> scores;  // detector -> length -> score
  std::map<std::string, std::map<std::string, Score>> byPage;  // detector -> page -> score
  for (const Page& page : kPages) {
    for (const Sample& s : kSamples) {
      if (page.forUkrainian && !s.ukrainian) continue;
      const auto bytes = encode(page.iconvName, s.text);
      // Left out before any detector is asked, so all of them are scored on the same texts.
      if (!bytes) continue;
      // "enca" is told Russian for every text, "enca told uk" the text's real language; the two
      // differ only on Ukrainian samples, which shows what the hint is worth.
      const std::pair<std::string, std::string> answers[] = {
          {"uchardet", byUchardet(*bytes)},
          {"enca", byEnca(*bytes, "ru")},
          {"enca told uk", byEnca(*bytes, s.ukrainian ? "uk" : "ru")},
          {"detectEncoding", normalised(std::string(codec::displayName(readers::detectEncoding(*bytes))))},
      };
      for (const auto& [detector, answer] : answers) {
        const bool right = answer == page.label;
        Score& l = scores[detector][s.length];
        Score& p = byPage[detector][page.label];
        // The bool adds 1 for a hit and 0 for a miss; the entries start at zero when first looked
        // up.
        l.right += right, ++l.total, p.right += right, ++p.total;
        if (verbose && !right)
          std::printf("%-15s %-12s %-11s -> %-14s %s\n", detector.c_str(), page.label, s.length,
                      answer.c_str(), s.text);
      }
    }
  }
  // The maps print in key order, not in that of the samples: "dozen words" comes before "line" and
  // "paragraph".
  for (const auto& [detector, lengths] : scores) {
    std::printf("%-15s", detector.c_str());
    for (const auto& [length, score] : lengths)
      std::printf("  %s %d/%d", length.c_str(), score.right, score.total);
    // The second row, by page, starts with 15 blanks to line up under the first.
    std::printf("\n%-15s", "");
    for (const auto& [page, score] : byPage[detector])
      std::printf("  %s %d/%d", page.c_str(), score.right, score.total);
    std::printf("\n");
  }
}
