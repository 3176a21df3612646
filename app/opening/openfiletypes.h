#pragma once

#include "dialogs.h"
#include "textencoding.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace app {

/// The Open dialog's file types: every text and book the readers take first, then each format,
/// then any file.
std::vector<tk::FileFilter> openFileTypes();

/// The encodings a plain text may be opened in, in the order the window offers them.
const std::vector<codec::TextEncoding>& offeredEncodings();

/// The Open dialog's encoding picker: the detected encoding first, then each offered one.
QStringList encodingChoices();

/// The encoding an entry of encodingChoices() stands for; none for the detected one.
std::optional<codec::TextEncoding> encodingOfChoice(int choice);

/// The name the window shows for an encoding.
QString encodingName(codec::TextEncoding encoding);

}  // namespace app
