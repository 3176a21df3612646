/*
 * Both functions parse bytes into a document model and replace the edit's content whole.
 */
#include "streamops.h"

#include "plaintextreader.h"
#include "rtfreader.h"

void streamInRtf(RichEdit& edit, std::string_view bytes) { edit.replaceContent(rtf::readRtf(bytes)); }

void streamInPlainText(RichEdit& edit, std::string_view bytes) {
  edit.replaceContent(rtf::readPlainText(bytes, edit.defaultFormat()));
}
