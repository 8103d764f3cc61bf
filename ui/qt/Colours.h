// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layout's colours as Qt's.

#include "ui/layout/Layout.h"

#include <QColor>

inline QColor ToQColor(TColor colour) {
    return QColor(QRgb(colour));
}
