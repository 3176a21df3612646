#pragma once

#include <QString>

/// The family that draws a font the design names. Qt looks a family that is not installed up
/// through fontconfig's fallbacks for every script it draws, which costs more at start than
/// loading the font; where the named family is missing and its metric twin is installed
/// (Liberation Sans for Arial, Liberation Serif for Times), the twin draws it, as fontconfig
/// would have chosen it. Any other family is returned as it is.
QString installedFamily(const QString& family);
