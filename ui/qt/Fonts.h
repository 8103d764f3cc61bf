// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fonts by their Windows family and pixel size (the em height). Families missing here are replaced by metric-
// or kind-compatible ones registered inside the program, so the result does not hang on the desktop's
// fontconfig.

#include <QFont>

void RegisterFontSubstitutes();
QFont LayoutFont(const char* family, int pixelSize, bool bold);
