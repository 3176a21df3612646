#pragma once

#include <cstddef>
#include <functional>

/// Work over many inputs spread over the machine's cores.
namespace cli {

/// The number of jobs a batch runs at once when not told: the machine's cores, at least one.
unsigned defaultJobs();

/// Runs work(0) ... work(count - 1), each once, on up to `jobs` threads at a time (one runs them
/// all on the calling thread, in order). Returns when every one has returned. The work of one
/// index must touch nothing another index touches.
void runEach(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work);

}  // namespace cli
