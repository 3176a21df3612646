#pragma once

#include <iosfwd>
#include <string>
#include <vector>

/// The batch converter `lectorel-convert`, callable in-process for tests.
namespace cli {

/// Exit statuses of the tool.
enum class ExitCode : int {
  Ok = 0,
  Failure = 2,   // usage error, or a file that cannot be read or written
  NotAPage = 3,  // the input of "import" is not one of the program's pages
};

/// Runs the tool on its arguments (without the program name); normal output
/// goes to `out`, messages to `err`.
ExitCode runConvertTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace cli
