/*
 * Turns inputs into FB2 or EPUB books in three steps. Target paths and their file keys are worked
 * out on the jobs, then one serial pass in input order gives a contested target to the first input
 * that names it, and then the owners are read, built, staged and handed over for commit in
 * parallel. Messages go to one log per input, so the output follows the order of the inputs, not
 * the order in which jobs end. Commits have to finish before the logs are printed, because their
 * callbacks still add lines.
 */
#include "bookcommand.h"

#include <algorithm>
#include <cerrno>
#include <map>

#include "fileio.h"
#include "inputlog.h"
#include "inputmessages.h"
#include "messagecatalogue.h"
#include "outputcommits.h"
#include "runeach.h"
#include "stagedwrite.h"
#include "stagingfolders.h"

namespace cli {

std::string bookTarget(std::string_view input, const std::optional<std::string>& folder,
                       book::BookFormat format) {
  return placedIn(book::bookPath(input, format), folder);
}

// Only title and author can come from the input itself. An empty language or genre stays empty
// here and takes its default when the metadata is resolved.
book::BookDetails detailsFor(const book::BookDetails& given, const readers::BookInfo& own) {
  book::BookDetails details = given;
  if (details.title.empty()) details.title = own.title;
  if (details.author.empty()) details.author = own.author;
  return details;
}

namespace {

// A failure at any step ends in this input's log and an early return, so the other inputs go on.
// The log must outlive the commit, whose callback holds a reference to it.
void logBookOf(const std::string& input, const std::string& target, book::BookFormat format,
               const book::BookDetails& details, const InputOptions& options, InputLog& log,
               const std::string& staging, OutputCommits& commits) {
  const Settings settings;
  const files::FileContents contents = files::readWholeFile(input);
  if (!contents.status) {
    log.fail("lectorel-convert: " + std::string(text(Message::CannotRead)) + contents.status.path + ": " +
             contents.status.reason + "\n");
    return;
  }
  const readers::ReadOutcome read = documentOfInput(input, contents.bytes, settings, options);
  if (const auto* refusal = std::get_if<readers::ReadError>(&read)) {
    logRefusal(log, input, *refusal, settings);
    return;
  }
  const auto& document = std::get<readers::ReadResult>(read);
  logReading(log, input, document.repairs, document.notices);
  const auto bytes = book::bookBytes(document.document, detailsFor(details, document.book), input, format,
                                     settings, book::bookDate());
  // A failed build brings no file status of its own, so one is made up with ENOMEM to be reported
  // like a failed write.
  if (!bytes) {
    logWriteFailure(log, files::FileStatus::failure(target, ENOMEM));
    return;
  }
  files::StagedWrite staged(target, *bytes, staging);
  if (!staged.status()) {
    logWriteFailure(log, staged.status());
    return;
  }
  commits.put(std::move(staged),
              [&log, written = input + " -> " + target + "\n"](const files::FileStatus& status) {
                if (status)
                  log.out(written);
                else
                  logWriteFailure(log, status);
              });
}

}  // namespace

ExitCode convertBooks(const std::vector<std::string>& inputs, const std::optional<std::string>& folder,
                      book::BookFormat format, const book::BookDetails& details, std::ostream& out,
                      std::ostream& err, const InputOptions& options, unsigned jobs) {
  std::vector<InputLog> logs(inputs.size());
  // Which input owns a book is decided before any converts, in the order of the inputs.
  std::vector<std::string> targets(inputs.size());
  // The keys ask the file system, each on its own: they are found on all the jobs at once.
  std::vector<std::string> keys(inputs.size());
  // The vectors already have their full size and each call writes only its own index, so no lock
  // is needed.
  runEach(inputs.size(), jobs, [&](std::size_t i) {
    targets[i] = bookTarget(inputs[i], folder, format);
    keys[i] = sameFileKey(targets[i]);
  });
  std::vector<bool> owns(inputs.size(), true);
  std::map<std::string, std::string> bookOwners;  // book written in this run -> its input
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    // emplace leaves an existing entry alone: with a.txt and then a.rtf both going to a.fb2, a.txt
    // stays the owner and a.rtf gets the message naming it.
    const auto [owner, isNew] = bookOwners.emplace(keys[i], inputs[i]);
    if (!isNew) {
      logs[i].fail("lectorel-convert: " + std::string(text(Message::CannotWrite)) + targets[i] + ": " +
                   std::string(text(Message::AlreadyBookOf)) + owner->second + "\n");
      owns[i] = false;
    }
  }
  // No more jobs can run than there are inputs: 8 jobs for 3 inputs count as 3.
  const auto running = static_cast<unsigned>(std::min<std::size_t>(jobs, inputs.size()));
  StagingFolders staging(stagingFoldersPerFolder(running));
  OutputCommits commits(commitThreads(running));
  runEach(inputs.size(), jobs, [&](std::size_t i) {
    if (owns[i])
      logBookOf(inputs[i], targets[i], format, details, options, logs[i], staging.folderFor(targets[i], i),
                commits);
  });
  commits.finish();
  return printInOrder(logs, out, err);
}

}  // namespace cli
