#pragma once

// Finding a needle in a text: the search behind Find and Replace, over the text as the
// document holds it (paragraph breaks are U+2029 and count one, as positions do).

#include <QStringView>

#include <vector>

/// What counts as a match besides the letters themselves.
struct SearchOptions {
  bool matchCase = false;
  bool wholeWord = false;
  bool operator==(const SearchOptions&) const = default;
};

/// The starts of the needle's matches in `text`, in order. Matches never overlap: the search
/// goes on after each match, so that replacing them all replaces what was counted. Without
/// `matchCase` letters are compared by their simple case folding, one character for one ("Ё"
/// matches "ё"); with `wholeWord` a match has no letter, digit or underscore right before or after
/// it. An empty needle matches nothing.
std::vector<int> findMatches(QStringView text, QStringView needle, SearchOptions options);

/// `text` with each character case-folded in place, its length kept: what findMatches compares
/// when case does not matter. Folding a large text once lets many searches share it.
QString foldedForSearch(QStringView text);

/// findMatches over a text folded by foldedForSearch() already, for a needle as typed.
std::vector<int> findMatchesInFolded(QStringView folded, QStringView original, QStringView needle,
                                     SearchOptions options);
