#pragma once

#include <QString>

namespace app {

/// The short help shown by F1, in Russian, as rich text: what the program is for, its keys, the
/// kinds of page and the books, and where files go.
QString helpText();

}  // namespace app
