#include "markupreaders.h"

namespace readers {

// Builds that link the markup readers in (the fuzz targets) take the table as it is.
const MarkupReaders* markupReaders() { return &linkedMarkupReaders(); }

}  // namespace readers
