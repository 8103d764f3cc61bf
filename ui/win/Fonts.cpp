// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win/Fonts.h"

#include "ui/win/Text.h"

TFont CreateLayoutFont(const TFontSpec& spec, const TDpi& dpi) {
    return TFont(CreateFontW(-dpi.Scale(spec.PixelSize), 0, 0, 0, spec.Bold ? FW_BOLD : FW_NORMAL, FALSE,
                             FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Widen(spec.Family).c_str()));
}
