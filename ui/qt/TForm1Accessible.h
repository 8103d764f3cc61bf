// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What assistive technology reads of the window: Qt's own view of a widget, except for what lies at a point,
// which a screen reader's mouse review asks. There the controls are searched topmost first, as they are
// stacked, passing over the background picture and the exercise frame, which have nothing to read: so the
// factors and the answer are found although the frame lies above them.

#include <QAccessibleWidget>

class TForm1;

class TForm1Accessible : public QAccessibleWidget {
public:
    explicit TForm1Accessible(TForm1* form);

    QAccessibleInterface* childAt(int x, int y) const override;

    static QAccessibleInterface* Factory(const QString& className, QObject* object);
};
