#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace lectorel::testing {

/// A command line through the shell, for a built program's exit status as a shell sees
/// it; -1 when it did not exit.
inline int shellStatus(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace lectorel::testing
