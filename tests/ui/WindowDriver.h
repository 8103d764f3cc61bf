// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drives a TForm1 the way a pupil does: real mouse events through the window, renders for pixel checks.

#include "exercise/decimal.h"
#include "ui/qt/Unit1.h"

#include <QFontMetrics>
#include <QImage>
#include <QStringList>
#include <QTest>

class TWindowDriver {
public:
    // Shows the form and waits until the platform has exposed it.
    static bool Show(TForm1& form) {
        form.show();
        return QTest::qWaitForWindowExposed(&form);
    }

    static QPoint CentreOf(const QWidget* control) { return control->geometry().center(); }

    static void Click(TForm1& form, const QWidget* control, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(form.windowHandle(), button, {}, CentreOf(control));
    }

    static TSpeedButton* Key(TForm1& form, const QString& caption) {
        for (auto* key : form.findChildren<TSpeedButton*>())
            if (key->text() == caption)
                return key;
        return nullptr;
    }

    // Clicks the keys with these captions, one after the other.
    static bool Type(TForm1& form, const QStringList& captions) {
        for (const QString& caption : captions) {
            TSpeedButton* key = Key(form, caption);
            if (!key)
                return false;
            Click(form, key);
        }
        return true;
    }

    // The product of the exercise on display, as the check expects it typed.
    static QString RightAnswer(const TForm1& form) {
        return QString::fromStdString(FormatDecimal(form.Trainer().Exercise().Product));
    }

    // "8,05" -> the keys 8 , 0 5
    static QStringList KeysOf(const QString& answer) {
        QStringList keys;
        for (QChar c : answer)
            keys << QString(c);
        return keys;
    }

    static QImage Render(QWidget& widget) {
        return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The size a self-sizing label must take for a one-line caption.
    static QSize MeasuredLine(const QFont& font, const QString& caption) {
        const QFontMetrics metrics(font);
        return {metrics.horizontalAdvance(caption.isEmpty() ? QStringLiteral(" ") : caption),
                metrics.ascent() + metrics.descent()};
    }

    static bool Near(QRgb pixel, QRgb expected, int tolerance) {
        return std::abs(qRed(pixel) - qRed(expected)) <= tolerance &&
               std::abs(qGreen(pixel) - qGreen(expected)) <= tolerance &&
               std::abs(qBlue(pixel) - qBlue(expected)) <= tolerance;
    }
};
