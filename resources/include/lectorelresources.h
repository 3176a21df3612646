#pragma once

#include <QImage>

#include <string_view>

/// The window's pictures by name (closewin, minwin, maxwin, restorewin, new, open, save, undo, redo, top, main,
/// website, help), as pixels decoded from the XPM pictures at build time; a null image for another name.
/// Nothing is read or decoded at run time, so no image plugin is ever looked for.
QImage lectorelPicture(std::string_view name);
