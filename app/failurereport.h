#pragma once

#include <QString>

/// What the program says when an unexpected error stops it.
namespace app {

/// The status the program ends with when an unexpected error stops it.
inline constexpr int kStoppedStatus = 1;

/// Why the program stops, from the exception's type name and its own description (empty when it
/// has none), in Russian or in English.
QString failureReason(const QString& kind, const QString& description, bool russian);

/// The title of the box that tells it.
QString failureTitle();

/// The text of the box that tells it, around the Russian reason.
QString failureText(const QString& reason);

}  // namespace app
