// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win/TextMetrics.h"

#include "ui/win/Gdi.h"

SIZE MeasureCaption(HFONT font, const std::wstring& caption) {
    const TMemoryDc dc(CreateCompatibleDC(nullptr));
    const TSelection selected(dc.get(), font);
    const std::wstring text = caption.empty() ? std::wstring(L" ") : caption;
    // DT_CALCRECT gives the widest line and tmHeight (ascent + descent, no external leading) per line.
    RECT rect{0, 0, 0, 0};
    DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &rect,
              DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_LEFT | DT_TOP);
    return {rect.right - rect.left, rect.bottom - rect.top};
}
