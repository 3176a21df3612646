#pragma once

#include "pagekind.h"

namespace app {

/// The kind of page the user last chose, kept between runs; classic when none was stored.
phonepage::PageKind storedPageKind();

/// Remembers the kind for the next run.
void storePageKind(phonepage::PageKind kind);

}  // namespace app
