#pragma once

#include <QImage>

#include <string_view>

/// The window's pictures by name (closewin, minwin, new, open, save, undo, redo, top, main,
/// website), decoded from the XPM data compiled into the program; a null image for another name.
/// No image reader is involved, so no image plugin is ever looked for.
QImage lectorelPicture(std::string_view name);
