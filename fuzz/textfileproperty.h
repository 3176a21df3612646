#pragma once

#include "fuzzproperties.h"

namespace fuzzcheck {

/// A plain-text file of any bytes: detection and reading never fail but by refusing, a text read
/// holds exactly the characters its encoding decodes to, line by line, in the first format, and
/// reading it in the encoding found gives the same document; a NUL outside UTF-16 is refused,
/// and every encoding forced on the bytes reads them or refuses them, in that encoding.
Verdict checkTextFile(std::string_view bytes);

}  // namespace fuzzcheck
