// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/layout/Layout.h"
#include "ui/win/Gdi.h"

#include <string>

// The face that stands for a layout family on this computer: the family itself where it is installed with
// Cyrillic, else the first of its kind's fallbacks that is (Arial Unicode MS, which Windows does not ship,
// and the other sans-serifs: Segoe UI, Arial, Tahoma; Times New Roman: Cambria). Where none is, the family's
// own name, and the font mapper picks a Cyrillic face of the family's kind.
std::wstring ChosenFace(const char* family);

// The layout's font in its chosen face, the em height in pixels (GDI's negative height), the Cyrillic
// character set and the family's kind (FF_ROMAN for Times New Roman, FF_SWISS for the rest).
TFont CreateLayoutFont(const TFontSpec& spec);
