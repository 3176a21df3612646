#include "inputmessages.h"

#include <algorithm>

#include "documentfile.h"
#include "pagecommand.h"

namespace phonepage {

namespace {

std::string reasonOf(readers::ReadError why) {
  switch (why) {
    case readers::ReadError::NotText: return "not a text file";
    case readers::ReadError::Damaged: return "the file is damaged";
    case readers::ReadError::TooLarge:
      return "larger than " + std::to_string(readers::kLargestFileBytes >> 20) + " MiB, read or unpacked";
    case readers::ReadError::Unsafe: return "the file refers to others outside it";
    case readers::ReadError::NotAPage: break;
  }
  return "not a page";
}

bool has(const std::vector<readers::Notice>& notices, readers::Notice notice) {
  return std::find(notices.begin(), notices.end(), notice) != notices.end();
}

void addItem(std::string& list, const char* item) {
  if (!list.empty()) list += ", ";
  list += item;
}

}  // namespace

void logRefusal(InputLog& log, const std::string& input, readers::ReadError why, const Settings& settings) {
  if (why == readers::ReadError::NotAPage) {
    log.refuse("lectorel-convert: " + input + ": Это не формат " + settings.productName + "\n");
    return;
  }
  log.fail("lectorel-convert: cannot convert " + input + ": " + reasonOf(why) + "\n");
}

void logReading(InputLog& log, const std::string& input, const rtf::RtfRepairs& repairs,
                const std::vector<readers::Notice>& notices) {
  std::string mended = repairs.any() ? describeRepairs(repairs) : std::string();
  if (has(notices, readers::Notice::MarkupMended)) addItem(mended, "markup that was not well-formed");
  if (!mended.empty()) log.err("lectorel-convert: repaired " + input + ": " + mended + "\n");
  std::string leftOut;
  if (has(notices, readers::Notice::PicturesLeftOut)) addItem(leftOut, "pictures left out");
  if (has(notices, readers::Notice::TablesAsText)) addItem(leftOut, "tables as their text");
  if (has(notices, readers::Notice::NotesAtEnd)) addItem(leftOut, "notes at the end");
  if (!leftOut.empty()) log.err("lectorel-convert: note " + input + ": " + leftOut + "\n");
}

}  // namespace phonepage
