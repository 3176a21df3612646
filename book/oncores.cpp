#include "oncores.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace book {

// Below this much text a thread costs more than it saves.
constexpr std::size_t kBytesPerThread = 128 * 1024;

std::size_t threadsFor(std::size_t bytes) {
  return std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()),
                               bytes / kBytesPerThread + 1);
}

void forEachOnCores(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work) {
  threads = std::min(threads, count);
  // Each thread takes the next index left, so that a long chapter holds up only its own thread.
  std::atomic<std::size_t> next{0};
  const auto take = [&] {
    for (std::size_t i = next++; i < count; i = next++) work(i);
  };
  std::vector<std::thread> helpers;
  helpers.reserve(threads > 0 ? threads - 1 : 0);
  try {
    while (helpers.size() + 1 < threads) helpers.emplace_back(take);
  } catch (const std::system_error&) {
    // No more threads to be had: those started and this one do the rest.
  }
  take();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace book
