// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame: a rounded rectangle through the outermost pixels of the control, drawn with a pen and no brush,
// so that whatever lies beneath shows inside it.

#include "exercise/colour.h"

#include <QWidget>

class TShape : public QWidget {
    Q_OBJECT
public:
    explicit TShape(QWidget* parent);

    TColor PenColor() const { return penColor_; }
    void SetPenColor(TColor color);
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int width);

    // The corner ellipse: a quarter of the smaller side of the drawn rectangle, rounded down.
    int CornerEllipse() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor penColor_ = 0x000000;
    int penWidth_ = 1;
};
