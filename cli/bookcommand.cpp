#include "bookcommand.h"

#include <cerrno>
#include <map>

#include "fileio.h"
#include "inputlog.h"
#include "runeach.h"

namespace phonepage {

std::string bookTarget(std::string_view input, const std::optional<std::string>& folder,
                       book::BookFormat format) {
  return placedIn(book::bookPath(input, format), folder);
}

namespace {

void logBookOf(const std::string& input, InputKind kind, const std::string& target, book::BookFormat format,
               const book::BookDetails& details, InputLog& log) {
  const Settings settings;
  const FileContents contents = readWholeFile(input);
  if (!contents.status) {
    log.fail("lectorel-convert: cannot read " + contents.status.path + ": " + contents.status.reason + "\n");
    return;
  }
  rtf::RtfRepairs repairs;
  const auto read = documentOfInput(contents.bytes, kind, settings, &repairs);
  if (repairs.any()) log.err("lectorel-convert: repaired " + input + ": " + describeRepairs(repairs) + "\n");
  if (!read) {
    log.refuse("lectorel-convert: " + input + ": Это не формат " + settings.productName + "\n");
    return;
  }
  const auto bytes = book::bookBytes(read->document, details, input, format, settings, book::bookDate());
  const FileStatus written =
      bytes ? writeFileAtomically(target, *bytes) : FileStatus::failure(target, ENOMEM);
  if (!written) {
    log.fail("lectorel-convert: cannot write " + written.path + ": " + written.reason + "\n");
    return;
  }
  log.out(input + " -> " + target + "\n");
}

}  // namespace

ExitCode convertBooks(const std::vector<std::string>& inputs, const std::optional<std::string>& folder,
                      book::BookFormat format, const book::BookDetails& details, std::ostream& out,
                      std::ostream& err, unsigned jobs) {
  std::vector<InputLog> logs(inputs.size());
  // Which input owns a book is decided before any converts, in the order of the inputs.
  std::vector<std::optional<InputKind>> kinds(inputs.size());
  std::vector<std::string> targets(inputs.size());
  // The keys ask the file system, each on its own: they are found on all the jobs at once.
  std::vector<std::string> keys(inputs.size());
  runEach(inputs.size(), jobs, [&](std::size_t i) {
    if (inputKind(inputs[i])) keys[i] = sameFileKey(bookTarget(inputs[i], folder, format));
  });
  std::map<std::string, std::string> bookOwners;  // book written in this run -> its input
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const std::string& input = inputs[i];
    const auto kind = inputKind(input);
    if (!kind) {
      logs[i].fail("lectorel-convert: cannot convert " + input + ": not a .txt, .rtf or .htm file\n");
      continue;
    }
    targets[i] = bookTarget(input, folder, format);
    const auto [owner, isNew] = bookOwners.emplace(keys[i], input);
    if (!isNew) {
      logs[i].fail("lectorel-convert: cannot write " + targets[i] + ": already the book of " + owner->second +
                   "\n");
      continue;
    }
    kinds[i] = kind;
  }
  runEach(inputs.size(), jobs, [&](std::size_t i) {
    if (kinds[i]) logBookOf(inputs[i], *kinds[i], targets[i], format, details, logs[i]);
  });
  return printInOrder(logs, out, err);
}

}  // namespace phonepage
