#pragma once

#include "readresult.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <variant>

namespace lectorel::testing {

/// The document a reader gave; an empty result, and a test failure naming `what`, when it
/// refused the bytes.
inline readers::ReadResult resultOf(readers::ReadOutcome outcome, const std::string& what = "the bytes") {
  if (auto* result = std::get_if<readers::ReadResult>(&outcome)) return std::move(*result);
  ADD_FAILURE() << what << " gave no document";
  return {};
}

/// A document's characters, each paragraph ended by a line feed.
inline std::u16string textOf(const doc::Document& document) {
  std::u16string text;
  for (const doc::Paragraph& paragraph : document.paragraphs) {
    for (const doc::Run& run : paragraph.runs) text += run.text;
    text += u'\n';
  }
  return text;
}

/// Whether reading told the notice.
inline bool has(const readers::ReadResult& result, readers::Notice notice) {
  return std::find(result.notices.begin(), result.notices.end(), notice) != result.notices.end();
}

}  // namespace lectorel::testing
