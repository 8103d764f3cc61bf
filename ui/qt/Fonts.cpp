// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/Fonts.h"

void RegisterFontSubstitutes() {
    // Qt consults these only when the family itself is not installed.
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial Unicode MS"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

QFont LayoutFont(const char* family, int pixelSize, bool bold) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Every glyph the window shows is in the chosen font, so no other font is merged in (that lookup costs a
    // fontconfig search per font). Should even the substitute be missing, the desktop's fallback is at least
    // of the same kind.
    font.setStyleHint(QLatin1String(family) == QLatin1String("Times New Roman") ? QFont::Serif
                                                                                : QFont::SansSerif,
                      QFont::NoFontMerging);
    return font;
}
