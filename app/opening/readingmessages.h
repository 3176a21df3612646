#pragma once

#include "readresult.h"
#include "settings.h"

#include <QString>

#include <cstdint>
#include <string>

namespace app {

/// Why a file was not opened, as the user reads it: `path` is the file, `size` its bytes.
QString refusalText(readers::ReadError error, const std::string& path, std::uintmax_t size,
                    const Settings& settings);

/// What reading mended or left out of a file, in one line; empty when it kept everything.
QString readingNote(const readers::ReadResult& read);

}  // namespace app
