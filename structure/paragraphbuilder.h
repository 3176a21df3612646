#pragma once

#include <vector>

#include "settings.h"
#include "sourcelines.h"
#include "styledtext.h"
#include "textstructure.h"

namespace structure {

/// The paragraphs and headings of a text whose layout is known, with the account of them.
Structured buildParagraphs(const std::vector<SourceLine>& lines, const LayoutFacts& facts,
                           const doc::CharFormat& format, const Settings& settings);

}  // namespace structure
