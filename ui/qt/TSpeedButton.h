// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A push button of the keypad. It never takes the keyboard focus and so never shows a focus mark, answers the
// left mouse button only (a press released outside is no click, a double click is two), turns hot under the
// pointer where the style has a hot look, shows the normal face while held down with the pointer dragged off
// it, and centres its caption by the measured text size, not by the style.

#include <QPushButton>

class TSpeedButton : public QPushButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent);

    // Where the caption's top-left corner goes: (content - text + 1) div 2 from the content area's corner.
    QPoint CaptionOrigin() const;
    // The classic face (visual styles off): no hot look, and the caption moves 1 px right and down while
    // pressed.
    bool HasClassicFace() const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect ContentRect() const;
};
