#pragma once

#include <cstddef>
#include <functional>

namespace book {

/// How many threads a book's work of `bytes` is worth: one for a short text, more for a long
/// one, never more than the machine has cores.
std::size_t threadsFor(std::size_t bytes);

/// Calls work(0) to work(count - 1), each once, on up to `threads` threads (this one among
/// them), and returns when all are done. The calls share nothing but what `work` shares.
void forEachOnCores(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work);

}  // namespace book
