// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The named colours of the window, as 0xRRGGBB like the engine's verdict colours.
// The three system colours are fixed here so that no desktop theme can recolour the heading band or the text.

#include "exercise/colour.h"

#include <QColor>

inline constexpr TColor clWhite = 0xFFFFFF, clGray = 0x808080;
inline constexpr TColor clGrayText = 0x6D6D6D, clWindowText = 0x000000, clBtnFace = 0xF0F0F0;

inline QColor ToQColor(TColor colour) {
    return QColor(QRgb(colour));
}
