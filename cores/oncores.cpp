#include "oncores.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace cores {
namespace {

// 0 while nobody has shared the cores out: the thread has them all.
thread_local unsigned tShare = 0;

/// Gives the thread it is made on a share of the cores, and takes it back when it goes.
class ShareOfCores {
public:
  explicit ShareOfCores(unsigned share) : before_(tShare) { tShare = share; }
  ~ShareOfCores() { tShare = before_; }
  ShareOfCores(const ShareOfCores&) = delete;
  ShareOfCores& operator=(const ShareOfCores&) = delete;

private:
  unsigned before_;
};

}  // namespace

unsigned available() { return tShare != 0 ? tShare : std::max(1u, std::thread::hardware_concurrency()); }

std::size_t threadsFor(std::size_t bytes, std::size_t bytesPerThread) {
  return std::min<std::size_t>(available(), bytes / std::max<std::size_t>(1, bytesPerThread) + 1);
}

void forEach(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work) {
  threads = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(1, count));
  const unsigned share = std::max(1u, static_cast<unsigned>(available() / threads));
  // Each thread takes the next index left, so that a long piece of work holds up only its own
  // thread.
  std::atomic<std::size_t> next{0};
  const auto take = [&] {
    const ShareOfCores mine(share);
    for (std::size_t i = next++; i < count; i = next++) work(i);
  };
  std::vector<std::thread> helpers;
  helpers.reserve(threads - 1);
  try {
    while (helpers.size() + 1 < threads) helpers.emplace_back(take);
  } catch (const std::system_error&) {
    // No more threads to be had: those started and this one do the rest.
  }
  take();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace cores
