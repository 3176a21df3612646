/*
 * Replays the kept lines of each input in order and reduces all the outcomes to one exit status.
 */
#include "inputlog.h"

#include <algorithm>
#include <ostream>

namespace cli {

void InputLog::printTo(std::ostream& out, std::ostream& err) const {
  for (const Line& line : lines_) (line.toErr ? err : out) << line.text;
}

ExitCode printInOrder(const std::vector<InputLog>& logs, std::ostream& out, std::ostream& err) {
  for (const InputLog& log : logs) log.printTo(out, err);
  // Failures are looked for first, so one failed input among several refused ones gives Failure,
  // not NotAPage.
  if (std::any_of(logs.begin(), logs.end(), [](const InputLog& log) { return log.failed(); }))
    return ExitCode::Failure;
  if (std::any_of(logs.begin(), logs.end(), [](const InputLog& log) { return log.refused(); }))
    return ExitCode::NotAPage;
  return ExitCode::Ok;
}

}  // namespace cli
