#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "converttool.h"

namespace cli {

/// What the conversion of one input prints and how it ended, kept until the inputs before it
/// have printed theirs.
class InputLog {
public:
  /// A line for the standard output.
  void out(std::string line) { lines_.push_back({false, std::move(line)}); }
  /// A message for the standard error about a failure.
  void fail(std::string line) {
    failed_ = true;
    err(std::move(line));
  }
  /// A message for the standard error about an input refused as not a page.
  void refuse(std::string line) {
    refused_ = true;
    err(std::move(line));
  }
  /// A message for the standard error that changes no exit status.
  void err(std::string line) { lines_.push_back({true, std::move(line)}); }

  bool failed() const { return failed_; }
  bool refused() const { return refused_; }

  /// Writes the lines in the order they came, each to its stream.
  void printTo(std::ostream& out, std::ostream& err) const;

private:
  struct Line {
    bool toErr = false;
    std::string text;
  };
  std::vector<Line> lines_;
  bool failed_ = false;
  bool refused_ = false;
};

/// Prints the logs of a run's inputs in their order and gives the run's exit status: Ok when
/// none failed or was refused, NotAPage when the only failures were refusals, Failure otherwise.
ExitCode printInOrder(const std::vector<InputLog>& logs, std::ostream& out, std::ostream& err);

}  // namespace cli
