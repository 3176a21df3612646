/*
 * Swaps libxml2's generic error handler and its context for a silent one, and puts both back on
 * destruction.
 */
#include "quieterrors.h"

#include <libxml/globals.h>

namespace readers {
namespace {

void sayNothing(void*, const char*, ...) {}

}  // namespace

QuietErrors::QuietErrors() : handler_(xmlGenericError), context_(xmlGenericErrorContext) {
  xmlSetGenericErrorFunc(nullptr, sayNothing);
}

QuietErrors::~QuietErrors() { xmlSetGenericErrorFunc(context_, handler_); }

}  // namespace readers
