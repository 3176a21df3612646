/*
 * Fills the one table of markup readers from functions linked in directly, listed in the field
 * order of MarkupReaders.
 */
#include "docxreader.h"
#include "fb2reader.h"
#include "markupreaders.h"
#include "odtreader.h"
#include "webpagereader.h"

namespace readers {

const MarkupReaders& linkedMarkupReaders() {
  static constexpr MarkupReaders readers{&readFb2,  &readWebPage, &isLectorelPage,
                                         &readEpub, &readDocx,    &readOdt};
  return readers;
}

}  // namespace readers
