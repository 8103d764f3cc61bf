// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/TSpeedButton.h"

#include "ui/qt/Colours.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

TSpeedButton::TSpeedButton(QWidget* parent) : QPushButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    setAttribute(Qt::WA_Hover); // repaint on enter and leave, for the hot face
}

QRect TSpeedButton::ContentRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

QPoint TSpeedButton::CaptionOrigin() const {
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text().isEmpty() ? QStringLiteral(" ") : text());
    const int textHeight = metrics.ascent() + metrics.descent();
    const QRect content = ContentRect();
    return {content.left() + (content.width() - textWidth + 1) / 2,
            content.top() + (content.height() - textHeight + 1) / 2};
}

bool TSpeedButton::HasClassicFace() const {
    // Qt's "windows" style is the classic raised and sunken look, the one shown where visual styles are off.
    return style()->name().compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0;
}

void TSpeedButton::mouseMoveEvent(QMouseEvent* event) {
    // While the left button is held, the press keeps the mouse, so Qt leaves the key marked as under the
    // pointer even once the pointer is off it. Marked by where the pointer really is, the key dragged off
    // shows its normal face, not the hot one; the base class then repaints it as it lifts or sinks the key.
    if (event->buttons() & Qt::LeftButton)
        setAttribute(Qt::WA_UnderMouse, hitButton(event->position().toPoint()));
    QPushButton::mouseMoveEvent(event);
}

void TSpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);

    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    option.state &= ~QStyle::State_HasFocus;
    // The window's white goes under the face first, so rounded faces show white, not the picture, at their
    // corners.
    painter.fillRect(rect(), ToQColor(clWhite));
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    // The caption stays in place while a styled face is pressed; on the classic face it sinks with it.
    const QPoint sunk = isDown() && HasClassicFace() ? QPoint(1, 1) : QPoint(0, 0);
    const QFontMetrics metrics(font());
    painter.setFont(font());
    painter.setPen(ToQColor(clWindowText));
    painter.drawText(CaptionOrigin() + sunk + QPoint(0, metrics.ascent()), text());
}
