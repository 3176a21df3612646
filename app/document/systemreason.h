#pragma once

#include <QString>

#include <string>

namespace app {

/// The reason of a failed file operation as the user reads it: Russian for the common system
/// errors, the system's own text for the rest.
QString systemReason(int error, const std::string& systemText);

}  // namespace app
