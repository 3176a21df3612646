#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "fileio.h"
#include "stagedwrite.h"

namespace cli {

/// The commit threads of a batch of `jobs` conversions: none for one job, which writes each
/// output as a lone save does; otherwise two a job, since a commit mostly waits for the disk,
/// and a disk that is given many files to flush at once flushes them together.
unsigned commitThreads(unsigned jobs);

/// Outputs staged by a batch's conversions, put in place on threads of their own: a conversion
/// goes on to its next input while the disk takes the last one's bytes.
class OutputCommits {
public:
  /// What follows an output's commit, with how it went; called on the thread that committed it.
  using Done = std::function<void(const files::FileStatus&)>;

  /// `threads` of 0 commits each output at once on the thread that puts it, as a lone write does.
  explicit OutputCommits(unsigned threads);
  OutputCommits(const OutputCommits&) = delete;
  OutputCommits& operator=(const OutputCommits&) = delete;
  /// Commits what is still waiting.
  ~OutputCommits();

  /// Commits `staged` and then calls `done`, on a thread of its own unless there are none. Waits
  /// while as many outputs are waiting as the open files allow.
  void put(files::StagedWrite staged, Done done);

  /// Returns when every output put has been committed and its `done` has returned.
  void finish();

private:
  struct Output {
    files::StagedWrite staged;
    Done done;
  };

  void serve();

  std::mutex mutex_;
  std::condition_variable waiting_;  // an output waits, or the queue closes
  std::condition_variable room_;     // an output left the queue
  std::deque<Output> queue_;
  std::size_t limit_ = 0;
  bool closing_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace cli
