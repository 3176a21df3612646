#include "outputcommits.h"

#include <algorithm>
#include <utility>

namespace cli {
namespace {

// A waiting output holds an open file: this many threads, and as many outputs waiting for
// them, stay well inside the usual limit of 1024 open files.
constexpr unsigned kMostThreads = 64;

}  // namespace

unsigned commitThreads(unsigned jobs) { return jobs > 1 ? 2 * std::min(jobs, kMostThreads / 2) : 0; }

OutputCommits::OutputCommits(unsigned threads) {
  threads = std::min(threads, kMostThreads);
  limit_ = threads;
  threads_.reserve(threads);
  for (unsigned t = 0; t < threads; ++t) threads_.emplace_back(&OutputCommits::serve, this);
}

OutputCommits::~OutputCommits() { finish(); }

void OutputCommits::put(files::StagedWrite staged, Done done) {
  if (threads_.empty()) {
    done(staged.commit());
    return;
  }
  std::unique_lock lock(mutex_);
  room_.wait(lock, [this] { return queue_.size() < limit_; });
  queue_.push_back({std::move(staged), std::move(done)});
  waiting_.notify_one();
}

void OutputCommits::finish() {
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
  }
  waiting_.notify_all();
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
}

void OutputCommits::serve() {
  for (;;) {
    std::unique_lock lock(mutex_);
    waiting_.wait(lock, [this] { return closing_ || !queue_.empty(); });
    if (queue_.empty()) return;
    Output output = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    room_.notify_one();
    output.done(output.staged.commit());
  }
}

}  // namespace cli
