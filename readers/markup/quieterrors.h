#pragma once

#include <libxml/xmlerror.h>

namespace readers {

/// While it lives, libxml2 prints nothing: errors it reports outside a parser's context (a failed
/// encoding conversion) would otherwise go to its generic handler, which writes them to stderr.
class QuietErrors {
public:
  QuietErrors();
  ~QuietErrors();
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

private:
  xmlGenericErrorFunc handler_;
  void* context_;
};

}  // namespace readers
