#include "markupreaders.h"

// The one symbol the module shows; every other is kept inside it.
extern "C" __attribute__((visibility("default"))) const readers::MarkupReaders* lectorel_markup_readers_v1() {
  return &readers::linkedMarkupReaders();
}
