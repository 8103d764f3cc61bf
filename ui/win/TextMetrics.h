// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a caption measures in a font, the way a self-sizing label and a button's caption are measured: tabs
// expanded, no word wrap, the longest line's advance by (ascent + descent) x lines; an empty caption counts
// as one space.

#include <windows.h>

#include <string>

SIZE MeasureCaption(HFONT font, const std::wstring& caption);
