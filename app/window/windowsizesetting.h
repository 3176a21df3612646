#pragma once

#include <QSize>

#include <optional>

namespace app {

/// The size the user last gave the window, kept between runs; nothing when none was stored.
std::optional<QSize> storedWindowSize();

/// Remembers the size for the next run.
void storeWindowSize(QSize size);

}  // namespace app
