/*
 * Checks that cores::forEach calls its function once per index and that cores::available and
 * cores::threadsFor keep the thread count within the machine's cores. The nested cases read
 * available from inside a running forEach, because the share of cores depends on how many threads
 * the enclosing call was given.
 */
#include "oncores.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(OnCores, CallsEveryIndexOnceWhateverTheThreads) {
  for (const std::size_t threads : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{300}}) {
      // The counters are atomic because several threads may be calling the function at once. A
      // count of 0 leaves the vector empty, so any call at all would index past its end.
      std::vector<std::atomic<int>> calls(count);
      cores::forEach(count, threads, [&](std::size_t i) { ++calls[i]; });
      for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(calls[i].load(), 1) << threads << " threads, index " << i;
    }
  }
}

TEST(OnCores, OneThreadCallsInOrderOnTheCaller) {
  std::vector<std::size_t> order;
  const std::thread::id caller = std::this_thread::get_id();
  cores::forEach(6, 1, [&](std::size_t i) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    order.push_back(i);
  });
  EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
}

// Work spread inside work already spread over every core gets a core of its own, no more, so a
// batch of books never starts more threads than the machine has cores.
TEST(OnCores, WorkInsideSpreadWorkSharesTheCores) {
  const unsigned all = cores::available();
  ASSERT_GE(all, 1u);
  std::mutex seenLock;
  std::set<unsigned> seen;
  // The set is shared by the calling threads, hence the lock. Reading available again after
  // forEach returns shows that the reduced share ends with the call.
  cores::forEach(all, all, [&](std::size_t) {
    const std::scoped_lock lock(seenLock);
    seen.insert(cores::available());
  });
  EXPECT_EQ(seen, std::set<unsigned>{1});
  EXPECT_EQ(cores::available(), all) << "the caller has its cores back";

  cores::forEach(1, 1, [&](std::size_t) { EXPECT_EQ(cores::available(), all); });
  if (all >= 4) {
    // Two threads halve the cores, rounding down: with 9 cores each sees 4.
    cores::forEach(2, 2, [&](std::size_t) {
      EXPECT_EQ(cores::available(), all / 2);
      EXPECT_EQ(cores::threadsFor(std::size_t{1} << 40), all / 2);
    });
  }
}

TEST(OnCores, AShortTextIsWorthOneThreadALongOneNoMoreThanTheCores) {
  EXPECT_EQ(cores::threadsFor(0), 1u);
  EXPECT_EQ(cores::threadsFor(cores::kBytesWorthAThread - 1), 1u);
  EXPECT_EQ(cores::threadsFor(std::size_t{1} << 40), cores::available());
  // A worth of 0 bytes must not divide by zero: 1000 bytes then ask for 1001 threads, cut to the
  // cores.
  EXPECT_EQ(cores::threadsFor(1000, 0), std::min<std::size_t>(1001, cores::available()));
}

}  // namespace
