/*
 * Words what happened to an input, from refusal and failed write to repairs and things left out,
 * and puts it into that input's log. Which log method is called decides the exit status: refuse
 * and fail change it, err does not.
 */
#include "inputmessages.h"
#include "messagecatalogue.h"

#include <algorithm>

#include "documentfile.h"
#include "pagecommand.h"

namespace cli {

namespace {

std::string reasonOf(readers::ReadError why) {
  switch (why) {
    case readers::ReadError::NotText: return std::string(text(Message::NotText));
    case readers::ReadError::Damaged: return std::string(text(Message::Damaged));
    case readers::ReadError::TooLarge:
      // The shift by 20 divides by 1,048,576 and so turns bytes into whole MiB: 67,108,864 would
      // print as 64.
      return std::string(text(Message::LargerThan)) + std::to_string(readers::kLargestFileBytes >> 20) +
             std::string(text(Message::MiBReadOrUnpacked));
    case readers::ReadError::Unsafe: return std::string(text(Message::Unsafe));
    case readers::ReadError::NotAPage: break;
  }
  return std::string(text(Message::NotAPage));
}

bool has(const std::vector<readers::Notice>& notices, readers::Notice notice) {
  return std::find(notices.begin(), notices.end(), notice) != notices.end();
}

// The comma goes in only before a second or later item, so a list of one has none.
void addItem(std::string& list, Message item) {
  if (!list.empty()) list += ", ";
  list += text(item);
}

}  // namespace

void logRefusal(InputLog& log, const std::string& input, readers::ReadError why, const Settings& settings) {
  // A refusal is logged apart from failures, so that a run with nothing worse ends in NotAPage.
  if (why == readers::ReadError::NotAPage) {
    log.refuse("lectorel-convert: " + input + ": Это не формат " + settings.productName + "\n");
    return;
  }
  log.fail("lectorel-convert: " + std::string(text(Message::CannotConvert)) + input + ": " + reasonOf(why) +
           "\n");
}

void logWriteFailure(InputLog& log, const files::FileStatus& status) {
  log.fail("lectorel-convert: " + std::string(text(Message::CannotWrite)) + status.path + ": " +
           status.reason + "\n");
}

// Gives at most two lines, one for repairs and one for what was left out or changed, and none for
// an input read without either. The book or page is still written, hence err and not fail.
void logReading(InputLog& log, const std::string& input, const rtf::RtfRepairs& repairs,
                const std::vector<readers::Notice>& notices) {
  std::string mended = repairs.any() ? describeRepairs(repairs) : std::string();
  if (has(notices, readers::Notice::MarkupMended)) addItem(mended, Message::MarkupMended);
  if (!mended.empty())
    log.err("lectorel-convert: " + std::string(text(Message::Repaired)) + input + ": " + mended + "\n");
  std::string leftOut;
  if (has(notices, readers::Notice::PicturesLeftOut)) addItem(leftOut, Message::PicturesLeftOut);
  if (has(notices, readers::Notice::TablesAsText)) addItem(leftOut, Message::TablesAsText);
  if (has(notices, readers::Notice::NotesAtEnd)) addItem(leftOut, Message::NotesAtEnd);
  if (!leftOut.empty())
    log.err("lectorel-convert: " + std::string(text(Message::Note)) + input + ": " + leftOut + "\n");
}

}  // namespace cli
