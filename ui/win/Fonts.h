// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/layout/Layout.h"
#include "ui/win/Dpi.h"
#include "ui/win/Gdi.h"

// The layout's font by its own family name, the em height in pixels at the DPI (GDI's negative height) and
// the default character set; where a family is missing, the GDI font mapper (or Wine's font replacements)
// picks another.
TFont CreateLayoutFont(const TFontSpec& spec, const TDpi& dpi);
