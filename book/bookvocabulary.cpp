/*
 * Checks two words of a book's description: whether a genre is in the FictionBook list, and
 * whether a text has the shape of a language tag. Both functions only answer yes or no, keep no
 * state, and take the text exactly as it stands, without trimming spaces or changing case.
 */
#include "bookvocabulary.h"

#include <algorithm>
#include <iterator>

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
// Compares ASCII ranges rather than calling std::isdigit, which must not be given a negative char;
// a byte of a UTF-8 letter is thus simply no digit.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// A binary search, so kGenres must stay in byte order, or genres that are in the list would be
// missed. The underscore sorts before the small letters, which is why "adv_western" stands before
// "adventure". Case matters: "sf" is found, "SF" is not.
bool isFictionBookGenre(std::string_view genre) {
  return std::binary_search(std::begin(kGenres), std::end(kGenres), genre);
}

// Checks the form and not whether the language exists. Subtags are parted by dashes and have one
// to eight ASCII letters or digits; the first has letters only, and at least two. "ru" and
// "zh-Hant-TW" pass, "e" and "en_US" do not.
bool isLanguageTag(std::string_view text) {
  bool first = true;
  for (;;) {
    const std::size_t dash = text.find('-');
    // Without a dash, find returns npos and substr takes all that is left, which is then the last
    // subtag.
    const std::string_view subtag = text.substr(0, dash);
    if (subtag.empty() || subtag.size() > 8) return false;
    if (first && (subtag.size() < 2 || !std::all_of(subtag.begin(), subtag.end(), isLetter))) return false;
    if (!std::all_of(subtag.begin(), subtag.end(), [](char c) { return isLetter(c) || isDigit(c); }))
      return false;
    if (dash == std::string_view::npos) return true;
    // "en-" leaves an empty text here, which the next round refuses as an empty subtag. At least
    // the dash is removed each time, so the loop ends.
    text.remove_prefix(dash + 1);
    first = false;
  }
}

}  // namespace book
