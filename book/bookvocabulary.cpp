/*
 * Answers two questions about a text: whether it is one of the listed genre codes, and whether it
 * has the form of a language tag. The genre check is a binary search in a sorted constant table.
 * The tag check cuts the text at its dashes and walks the pieces once from left to right, trying
 * the small predicates in the order the grammar sets. Only the form is judged, so a well-formed
 * tag passes even if no such language exists.
 */
#include "bookvocabulary.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace book {

namespace {

// The FictionBook genre list, sorted for the search.
// clang-format off
constexpr std::string_view kGenres[] = {
    "accounting", "adv_animal", "adv_geo", "adv_history", "adv_maritime", "adv_western",
    "adventure", "antique", "antique_ant", "antique_east", "antique_european", "antique_myths",
    "antique_russian", "aphorism_quote", "architecture_book", "auto_regulations", "banking",
    "beginning_authors", "child_adv", "child_det", "child_education", "child_prose", "child_sf",
    "child_tale", "child_verse", "children", "cinema_theatre", "city_fantasy", "comp_db",
    "comp_hard", "comp_osnet", "comp_programming", "comp_soft", "comp_www", "computers", "design",
    "det_action", "det_classic", "det_crime", "det_espionage", "det_hard", "det_history",
    "det_irony", "det_police", "det_political", "detective", "dragon_fantasy", "dramaturgy",
    "economics", "essays", "fantasy_fight", "foreign_action", "foreign_adventure",
    "foreign_antique", "foreign_business", "foreign_children", "foreign_comp",
    "foreign_contemporary", "foreign_contemporary_lit", "foreign_desc", "foreign_detective",
    "foreign_dramaturgy", "foreign_edu", "foreign_fantasy", "foreign_home", "foreign_humor",
    "foreign_language", "foreign_love", "foreign_novel", "foreign_other", "foreign_poetry",
    "foreign_prose", "foreign_psychology", "foreign_publicism", "foreign_religion", "foreign_sf",
    "geo_guides", "geography_book", "global_economy", "historical_fantasy", "home", "home_cooking",
    "home_crafts", "home_diy", "home_entertain", "home_garden", "home_health", "home_pets",
    "home_sex", "home_sport", "humor", "humor_anecdote", "humor_fantasy", "humor_prose",
    "humor_verse", "industries", "job_hunting", "literature_18", "literature_19", "literature_20",
    "love_contemporary", "love_detective", "love_erotica", "love_fantasy", "love_history",
    "love_sf", "love_short", "magician_book", "management", "marketing", "military_special",
    "music_dancing", "narrative", "newspapers", "nonf_biography", "nonf_criticism",
    "nonf_publicism", "nonfiction", "org_behavior", "paper_work", "pedagogy_book", "periodic",
    "personal_finance", "poetry", "popadanec", "popular_business", "prose_classic", "prose_counter",
    "prose_history", "prose_military", "prose_rus_classic", "prose_su_classics", "psy_alassic",
    "psy_childs", "psy_generic", "psy_personal", "psy_sex_and_family", "psy_social", "psy_theraphy",
    "real_estate", "ref_dict", "ref_encyc", "ref_guide", "ref_ref", "reference", "religion",
    "religion_esoterics", "religion_rel", "religion_self", "russian_contemporary",
    "russian_fantasy", "sci_biology", "sci_chem", "sci_culture", "sci_history", "sci_juris",
    "sci_linguistic", "sci_math", "sci_medicine", "sci_philosophy", "sci_phys", "sci_politics",
    "sci_religion", "sci_tech", "science", "sf", "sf_action", "sf_cyberpunk", "sf_detective",
    "sf_fantasy", "sf_heroic", "sf_history", "sf_horror", "sf_humor", "sf_social", "sf_space",
    "short_story", "sketch", "small_business", "sociology_book", "stock", "thriller",
    "unrecognised", "upbringing_book", "vampire_book", "visual_arts",
};
// clang-format on

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlphanumeric(char c) { return isLetter(c) || isDigit(c); }

// True for an empty subtag, so every predicate built on this also checks the length.
bool allOf(std::string_view subtag, bool (*kind)(char)) {
  return std::all_of(subtag.begin(), subtag.end(), kind);
}

bool hasLength(std::string_view subtag, std::size_t least, std::size_t most) {
  return subtag.size() >= least && subtag.size() <= most;
}

// Letters of either case pass here and below, so "EN" is as good as "en".
bool isLanguage(std::string_view s) { return hasLength(s, 2, 8) && allOf(s, isLetter); }
bool isExtlang(std::string_view s) { return s.size() == 3 && allOf(s, isLetter); }
bool isScript(std::string_view s) { return s.size() == 4 && allOf(s, isLetter); }
bool isRegion(std::string_view s) {
  return (s.size() == 2 && allOf(s, isLetter)) || (s.size() == 3 && allOf(s, isDigit));
}
// "valencia", "1996": five to eight letters or digits, or four that start with a digit.
bool isVariant(std::string_view s) {
  // The size is compared before s[0] is read, so an empty subtag is never indexed. "1996" passes
  // by its leading digit, while "Latn" does not and can only be a script.
  return allOf(s, isAlphanumeric) && (hasLength(s, 5, 8) || (s.size() == 4 && isDigit(s[0])));
}
// "x" is kept out because it opens the private part; taken as a singleton, it would hold the parts
// after it to the two-character minimum of an extension.
bool isSingleton(std::string_view s) { return s.size() == 1 && isAlphanumeric(s[0]) && s != "x" && s != "X"; }
bool isExtensionPart(std::string_view s) { return hasLength(s, 2, 8) && allOf(s, isAlphanumeric); }
bool isPrivateUse(std::string_view s) { return s == "x" || s == "X"; }
bool isPrivatePart(std::string_view s) { return hasLength(s, 1, 8) && allOf(s, isAlphanumeric); }

// Cuts at every dash and keeps empty pieces: "en--US" gives "en", "" and "US", and an empty text
// gives one empty piece. No predicate accepts an empty piece, so a doubled, leading or trailing
// dash makes the tag fail. The views point into the caller's text and must not outlive it.
std::vector<std::string_view> subtagsOf(std::string_view text) {
  std::vector<std::string_view> subtags;
  for (;;) {
    const std::size_t dash = text.find('-');
    subtags.push_back(text.substr(0, dash));
    if (dash == std::string_view::npos) return subtags;
    text.remove_prefix(dash + 1);
  }
}

}  // namespace

// The match is exact, case included. The search relies on byte order, where "_" comes before the
// small letters: "child_verse" stands before "children", and a new genre must be placed by the
// same rule or it may not be found.
bool isFictionBookGenre(std::string_view genre) {
  return std::binary_search(std::begin(kGenres), std::end(kGenres), genre);
}

// The grammar of a language tag in BCP 47 (RFC 5646, "langtag"): language, up to three
// extended languages after a short language, script, region, variants, extensions and a
// private part, each in its place. A bare private tag ("x-...") and the grandfathered ones
// are left out, as the reader apps that check a book's language know neither.
bool isLanguageTag(std::string_view text) {
  const std::vector<std::string_view> subtags = subtagsOf(text);
  std::size_t at = 0;
  // Steps past the current subtag only if it is of the given kind; otherwise the position stays,
  // so the next kind can be tried on the same subtag.
  const auto take = [&](bool (*kind)(std::string_view)) {
    if (at < subtags.size() && kind(subtags[at])) return ++at, true;
    return false;
  };
  if (!take(isLanguage)) return false;
  // Safe to index, since a language was just taken. In "zh-yue-HK" the language has two letters,
  // so "yue" is taken here and "HK" is left for the region.
  if (subtags[0].size() <= 3) {
    for (int extlangs = 0; extlangs < 3 && take(isExtlang); ++extlangs) {}
  }
  // The results are ignored because script and region may both be missing.
  take(isScript);
  take(isRegion);
  while (take(isVariant)) {}
  while (take(isSingleton)) {
    // A singleton needs at least one part after it, so "en-a" fails. Parts have two characters or
    // more, so a following single character ends this extension and may start another.
    if (!take(isExtensionPart)) return false;
    while (take(isExtensionPart)) {}
  }
  if (take(isPrivateUse)) {
    if (!take(isPrivatePart)) return false;
    while (take(isPrivatePart)) {}
  }
  // A subtag out of its place is left over: in "en-US-Latn" the region is taken, "Latn" fits
  // nothing after it, and the position stops at 2 of 3.
  return at == subtags.size();
}

}  // namespace book
