#pragma once

#include <cstddef>
#include <functional>

/// Work spread over the machine's cores, each thread told how many of them are its to spread
/// over, so that work started inside work already spread (a book's chapters inside a batch of
/// books) takes no more threads than there are cores.
namespace cores {

/// The cores this thread may spread its work over: all of the machine's, or the share that
/// forEach gave it, at least one.
unsigned available();

/// Below about this much text to read, mark up or deflate, a thread costs more than it saves.
constexpr std::size_t kBytesWorthAThread = 128 * 1024;

/// How many threads `bytes` of work is worth when a thread pays for itself only from
/// `bytesPerThread`: one for a short text, never more than available().
std::size_t threadsFor(std::size_t bytes, std::size_t bytesPerThread = kBytesWorthAThread);

/// Calls work(0) ... work(count - 1), each once, on up to `threads` threads, this one among
/// them (one thread calls them in order), and returns when all have returned. Each thread has
/// an equal share of available() while it works. The work of one index must touch nothing
/// another index touches.
void forEach(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work);

}  // namespace cores
