#pragma once

#include <string>

#include "fileio.h"
#include "inputlog.h"
#include "readresult.h"
#include "settings.h"

/// The converter's words for what reading an input gave.
namespace cli {

/// Logs why an input gives no document: a refused page as a refusal, anything else as a failure.
void logRefusal(InputLog& log, const std::string& input, readers::ReadError why, const Settings& settings);

/// Logs a failure to write an output, with the file and the system's reason.
void logWriteFailure(InputLog& log, const files::FileStatus& status);

/// Logs what reading had to mend and what the document leaves out, a line each; neither changes
/// the exit status.
void logReading(InputLog& log, const std::string& input, const rtf::RtfRepairs& repairs,
                const std::vector<readers::Notice>& notices);

}  // namespace cli
