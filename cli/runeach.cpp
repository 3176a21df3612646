#include "runeach.h"

#include <algorithm>

#include "oncores.h"

namespace cli {

unsigned defaultJobs() { return cores::available(); }

// Each job's share of the cores is what a book or a long text inside it spreads over, so a
// batch of novels takes no more threads than the machine has cores.
void runEach(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work) {
  cores::forEach(count, std::max(1u, jobs), work);
}

}  // namespace cli
