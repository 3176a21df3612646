#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "converttool.h"
#include "shellstatus.h"

namespace lectorel::testing {

/// One run of the batch converter in this process: its exit code and what it printed.
struct ToolRun {
  cli::ExitCode code;
  std::string out;
  std::string err;
};

inline ToolRun runTool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const cli::ExitCode code = cli::runConvertTool(args, out, err);
  return {code, out.str(), err.str()};
}

}  // namespace lectorel::testing
