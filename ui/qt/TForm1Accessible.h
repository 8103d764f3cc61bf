// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What assistive technology reads of the window: a window named «Тавролин» whose children are the controls
// in reading order (top to bottom, each row left to right), without the background picture and the exercise
// frame, which have nothing to read. Asked what lies at a point (a reader's mouse review), it searches the
// controls topmost first, as they are stacked.

#include <QAccessibleWidget>

class QWidget;
struct TControlSpec;

class TForm1Accessible : public QAccessibleWidget {
public:
    explicit TForm1Accessible(QWidget* form);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    static QAccessibleInterface* Factory(const QString& className, QObject* object);

private:
    QAccessibleInterface* Control(const TControlSpec& spec) const;
};
